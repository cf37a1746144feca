#pragma once

#include <memory>

#include "Actors/Actor.h"
#include "Runes/Rune.h"

namespace Vorad::Runes {

// A timed rune that works through one buff of one coefficient: the buff is
// taken back when the rune's time is up, unless it ended on its own first.
template <class TBuff>
class BuffRune : public Rune {
public:
    BuffRune(float coefficient, float duration, VFX visualization)
        : coefficient(coefficient), duration(duration), visualization(std::move(visualization)) {}

    void Init(Actors::Actor* target) override {
        Rune::Init(target);
        buff = std::make_shared<TBuff>(coefficient);
        SetTimeOut(duration);
        std::weak_ptr<Rune> weak = weak_from_this();
        TBuff* raw = buff.get();
        buff->Ended.Subscribe([weak, raw] {
            auto self = std::static_pointer_cast<BuffRune>(weak.lock());
            if (self && self->buff.get() == raw) self->buff.reset();
        });
        if (target) target->AddBuff(buff);
        SetVisualization(visualization);
    }

    void Stop() override {
        std::shared_ptr<Rune> keep = weak_from_this().lock();
        Rune::Stop();
        if (auto running = std::move(buff)) running->Stop();
    }

    // The running buff; none once it ended.
    TBuff* RunningBuff() const { return buff.get(); }

protected:
    float coefficient = 0;
    float duration = 0;
    VFX visualization;
    std::shared_ptr<TBuff> buff;
};

} // namespace Vorad::Runes
