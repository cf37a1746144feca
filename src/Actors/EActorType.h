#pragma once

// Kinds of fighting unit.
enum class EActorType : int {
    Champion = 0,
    Battler = 1,
    Boss = 2,
};
