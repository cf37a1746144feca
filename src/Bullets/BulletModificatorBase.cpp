/*
 * Keeps the owner as a reference, which GetBullet looks up on each call.
 */
#include "Bullets/BulletModificatorBase.h"

#include "Bullets/Bullet.h"

namespace Vorad::Bullets {

void BulletModificatorBase::Init(Bullet* owner) { bullet = owner; }

Bullet* BulletModificatorBase::GetBullet() const { return bullet.Get(); }

} // namespace Vorad::Bullets
