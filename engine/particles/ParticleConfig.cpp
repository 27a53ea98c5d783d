/*
 * Reads particle-designer XML into a ParticleConfig and maps its GL blend factors to a blend mode.
 * fromFile loads the text and hands it to fromXml, which checks the document and its root, then
 * lets a Reader overwrite the defaults field by field. An absent element is skipped, but an
 * element that is present must have well-formed attributes. Failures are thrown as
 * std::runtime_error beginning with the name of the source.
 */
#include "engine/particles/ParticleConfig.h"

#include <strings.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {

constexpr int GL_ZERO_ = 0, GL_ONE_ = 1, GL_SRC_COLOR_ = 0x300, GL_ONE_MINUS_SRC_COLOR_ = 0x301,
              GL_SRC_ALPHA_ = 0x302, GL_ONE_MINUS_SRC_ALPHA_ = 0x303, GL_DST_COLOR_ = 0x306;

// Reads the elements of one configuration; names are matched without regard to case, since
// files in the wild spell some of them differently (FinishParticleSizeVariance,
// particleLifespanVariance).
class Reader {
  public:
    // The name is kept by reference, so the string passed in must outlive the Reader.
    Reader(const pugi::xml_node& root, const std::string& name) : root_(root), name_(name) {}

    // Looks at direct children of the root and returns the first match, so later duplicates are
    // ignored. The empty node returned otherwise tests false, which makes the readers below leave
    // their output alone.
    pugi::xml_node find(const char* element) const {
        for (pugi::xml_node n = root_.first_child(); n; n = n.next_sibling())
            if (n.type() == pugi::node_element && strcasecmp(n.name(), element) == 0) return n;
        return {};
    }
    void number(const char* element, float& out, const char* attribute = "value") const {
        if (pugi::xml_node n = find(element)) out = parse(n, attribute);
    }
    // Goes through a float and drops the fraction, so "770.0" is accepted as 770.
    void integer(const char* element, int& out) const {
        if (pugi::xml_node n = find(element)) out = static_cast<int>(parse(n, "value"));
    }
    void point(const char* element, float& x, float& y) const {
        if (pugi::xml_node n = find(element)) {
            x = parse(n, "x");
            y = parse(n, "y");
        }
    }
    void color(const char* element, ColorArgb& out) const {
        if (pugi::xml_node n = find(element)) {
            out.red = parse(n, "red");
            out.green = parse(n, "green");
            out.blue = parse(n, "blue");
            out.alpha = parse(n, "alpha");
        }
    }

  private:
    // Attribute names, unlike element names, must match in case.
    float parse(const pugi::xml_node& n, const char* attribute) const {
        pugi::xml_attribute a = n.attribute(attribute);
        if (!a) fail(n, attribute, "is missing");
        const char* text = a.value();
        char* end = nullptr;
        errno = 0;
        float v = std::strtof(text, &end);
        while (end && (*end == ' ' || *end == '\t')) ++end;
        if (end == text || !end || *end != '\0' || errno == ERANGE)
            fail(n, attribute, "is not a number");
        return v;
    }
    [[noreturn]] void fail(const pugi::xml_node& n, const char* attribute, const char* what) const {
        throw std::runtime_error(name_ + ": particle configuration: " + n.name() + " " + attribute +
                                 " " + what);
    }
    pugi::xml_node root_;
    const std::string& name_;
};

}  // namespace

// The order of the tests matters, since the pairs overlap. A source of GL_DST_COLOR gives Multiply
// even with GL_ONE as destination, because it is tested before Add. 770 with 1 gives Add whatever
// the source means there, and the default pair 1 and 771 matches no test and ends as Normal.
BlendMode ParticleConfig::blendMode() const {
    const int s = blendFactorSource, d = blendFactorDestination;
    if (s == GL_ZERO_ && d == GL_ONE_MINUS_SRC_ALPHA_) return BlendMode::Erase;
    if (s == GL_DST_COLOR_) return BlendMode::Multiply;
    if (d == GL_ONE_) return BlendMode::Add;
    if (d == GL_ONE_MINUS_SRC_COLOR_ || (s == GL_ONE_ && d == GL_SRC_COLOR_))
        return BlendMode::Screen;
    if (d == GL_ZERO_ && (s == GL_ONE_ || s == GL_SRC_ALPHA_)) return BlendMode::None;
    return BlendMode::Normal;
}

ParticleConfig ParticleConfig::fromXml(std::string_view xml, const std::string& name) {
    pugi::xml_document doc;
    pugi::xml_parse_result ok = doc.load_buffer(xml.data(), xml.size());
    if (!ok)
        throw std::runtime_error(name +
                                 ": particle configuration is not valid XML: " + ok.description());
    pugi::xml_node root = doc.child("particleEmitterConfig");
    if (!root)
        throw std::runtime_error(name + ": particle configuration has no <particleEmitterConfig>");

    ParticleConfig c;
    Reader r(root, name);
    // The number is read into an int and checked before the cast, so emitterType holds one of the
    // two enumerators. Starting from the default keeps Gravity when the element is absent.
    int type = static_cast<int>(c.emitterType);
    r.integer("emitterType", type);
    if (type != 0 && type != 1)
        throw std::runtime_error(name + ": particle configuration: unknown emitterType " +
                                 std::to_string(type));
    c.emitterType = static_cast<EmitterType>(type);
    r.integer("maxParticles", c.maxParticles);
    // Checked here so that the error names the file; ParticleSystem::setMaxParticles would refuse
    // the value too, but without that name. Zero is accepted and gives an emission rate of zero.
    if (c.maxParticles < 0)
        throw std::runtime_error(name + ": particle configuration: maxParticles is negative");
    r.number("particleLifeSpan", c.lifespan);
    r.number("particleLifespanVariance", c.lifespanVariance);
    r.number("startParticleSize", c.startSize);
    r.number("startParticleSizeVariance", c.startSizeVariance);
    r.number("finishParticleSize", c.endSize);
    r.number("finishParticleSizeVariance", c.endSizeVariance);
    r.number("angle", c.emitAngle);
    r.number("angleVariance", c.emitAngleVariance);
    r.number("rotationStart", c.startRotation);
    r.number("rotationStartVariance", c.startRotationVariance);
    r.number("rotationEnd", c.endRotation);
    r.number("rotationEndVariance", c.endRotationVariance);
    r.point("sourcePosition", c.sourceX, c.sourceY);
    r.point("sourcePositionVariance", c.sourceVarianceX, c.sourceVarianceY);
    r.number("duration", c.duration);
    r.number("speed", c.speed);
    r.number("speedVariance", c.speedVariance);
    r.point("gravity", c.gravityX, c.gravityY);
    r.number("radialAcceleration", c.radialAcceleration);
    r.number("radialAccelVariance", c.radialAccelerationVariance);
    r.number("tangentialAcceleration", c.tangentialAcceleration);
    r.number("tangentialAccelVariance", c.tangentialAccelerationVariance);
    r.number("maxRadius", c.maxRadius);
    r.number("maxRadiusVariance", c.maxRadiusVariance);
    r.number("minRadius", c.minRadius);
    r.number("minRadiusVariance", c.minRadiusVariance);
    r.number("rotatePerSecond", c.rotatePerSecond);
    r.number("rotatePerSecondVariance", c.rotatePerSecondVariance);
    r.color("startColor", c.startColor);
    r.color("startColorVariance", c.startColorVariance);
    r.color("finishColor", c.endColor);
    r.color("finishColorVariance", c.endColorVariance);
    r.integer("blendFuncSource", c.blendFactorSource);
    r.integer("blendFuncDestination", c.blendFactorDestination);
    return c;
}

ParticleConfig ParticleConfig::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": particle configuration cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    // The path doubles as the name in errors. The temporary string lives until fromXml returns,
    // which is as long as its view is needed. An empty file fails there as a document without
    // content.
    return fromXml(s.str(), path);
}

}  // namespace engine
