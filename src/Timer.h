#pragma once

#include <functional>
#include <memory>

#include "IUpdatable.h"

namespace Vorad {

// One-shot countdown on the Update layer. A running timer is kept alive by the
// loop, as if the loop held it, until it fires or is stopped.
class Timer : public IUpdatable, public std::enable_shared_from_this<Timer> {
public:
    explicit Timer(float interval) : interval(interval) {}
    ~Timer() override;

    static std::shared_ptr<Timer> Create(float duration, std::function<void()> onTimerEnd);

    void Start();
    void Stop();
    float RemainingTime() const { return interval - timer; }
    bool IsRunning() const { return running; }
    void UpdateObject(UpdateLayer layer, float deltaTime) override;

    float timer = 0;
    float interval = 0;
    std::function<void()> onEnd;

private:
    void Register();
    void Unregister();
    bool running = false;
};

} // namespace Vorad
