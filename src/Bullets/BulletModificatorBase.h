#pragma once

#include "Platform/Object.h"

namespace Vorad::Actors {
class Actor;
}

namespace Vorad::Bullets {

class Bullet;

// Changes the rules of one bullet: may refuse a contact before it deals damage
// and may keep the bullet flying after a hit. Attached with Bullet::AddModificator.
class BulletModificatorBase {
public:
    virtual ~BulletModificatorBase() = default;

    // Called by Bullet::AddModificator before Start.
    void Init(Bullet* owner);
    // The bullet it belongs to; empty once that bullet is gone.
    Bullet* GetBullet() const;

    virtual void Start() {}
    virtual void Stop() {}
    // False: the bullet flies through this actor untouched.
    virtual bool IsTriggerEnterAvailable(Actors::Actor* target) {
        (void)target;
        return true;
    }
    // Called after the hit's damage; false keeps the bullet alive.
    virtual bool OnHit(Actors::Actor* target) {
        (void)target;
        return true;
    }

protected:
    BulletModificatorBase() = default;

    Platform::Ref<Bullet> bullet;
};

} // namespace Vorad::Bullets
