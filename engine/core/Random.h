#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The random source of the engine and the product. Seeded from the system unless a run asks
// for a fixed seed (--seed), which makes every random choice repeatable.
class Random {
public:
    // Uniform on [0, 1).
    static double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine()); }
    // A whole number in [0, n), for n > 0.
    static int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() * n); }
    static void seed(std::uint64_t s) { engine().seed(s); }
    static std::mt19937_64& engine() {
        static std::mt19937_64 e{std::random_device{}()};
        return e;
    }
};

}  // namespace engine
