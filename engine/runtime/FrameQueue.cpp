/*
 * Posting appends to a list under the mutex; draining swaps that list out under the same mutex and
 * then runs the tasks in posting order.
 */
#include "engine/runtime/FrameQueue.h"

namespace engine {

void FrameQueue::post(Task task) {
    if (!task) return;
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

void FrameQueue::post(LifeToken owner, Task task) {
    if (!task) return;
    post([owner = std::move(owner), task = std::move(task)] {
        if (!owner.expired()) task();
    });
}

std::size_t FrameQueue::drain() {
    std::vector<Task> batch;
    {
        std::lock_guard lock(mutex_);
        if (tasks_.empty()) return 0;
        batch.swap(tasks_);
    }
    // The lock is already released, so a task may call post() without deadlocking.
    for (auto& task : batch) task();
    return batch.size();
}

std::size_t FrameQueue::pending() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

}  // namespace engine
