/*
 * Assigns champions to the configured rows and keeps the rows in ranking order. SetPlayers binds
 * the rows, listens to their Updated events and does a first sort; after that, each change of a
 * row's text leads back to Sort. Sort orders activeLines with Compare, then passes each position
 * on to the row's transform and its rank icon.
 */
#include "UI/LeaderboardPanel.h"

#include <algorithm>
#include <limits>

#include "Actors/ChampionActor.h"
#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"
#include "UI/LeaderboardLine.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(LeaderboardPanel);

void LeaderboardPanel::Serialize(Platform::FieldReader& r) { r("leaderboardLines", leaderboardLines); }

void LeaderboardPanel::ReleaseLines() {
    for (const auto& ref : activeLines)
        if (LeaderboardLine* line = ref.Get()) line->Updated.Unsubscribe(this, &LeaderboardPanel::Sort);
    activeLines.clear();
}

void LeaderboardPanel::OnDestroy() {
    for (auto& ref : leaderboardLines)
        if (auto* line = ref.Get()) line->Updated.Unsubscribe(this, &LeaderboardPanel::Sort);
    activeLines.clear();
}

void LeaderboardPanel::SetPlayers(const std::vector<Actors::ChampionActor*>& players) {
    // Drops the old subscriptions first, so a row used again is not subscribed twice.
    ReleaseLines();
    for (size_t i = 0; i < leaderboardLines.size(); ++i) {
        LeaderboardLine* line = leaderboardLines[i].Get();
        if (!line) continue;
        // With three players and five rows, the rows at indexes 3 and 4 are hidden and stay out of
        // activeLines, so they take no part in sorting.
        if (i >= players.size()) {
            line->gameObject()->SetActive(false);
            continue;
        }
        line->Initialize(players[i]);
        line->Updated.Subscribe(this, &LeaderboardPanel::Sort);
        line->gameObject()->SetActive(true);
        activeLines.emplace_back(line);
    }
    Sort();
}

// Strength 120 goes before 80, and a revive in 3 seconds before one in 8. A row without a champion
// counts as dead with the longest possible wait, as does a dead champion without a timer, so both
// come after any running countdown.
int LeaderboardPanel::Compare(const LeaderboardLine& a, const LeaderboardLine& b) {
    if (a.IsDestroyed() != b.IsDestroyed()) return a.IsDestroyed() ? 1 : -1;
    const Actors::ChampionActor* ca = a.Champion();
    const Actors::ChampionActor* cb = b.Champion();
    const bool deadA = !ca || ca->IsDead();
    const bool deadB = !cb || cb->IsDead();
    if (deadA != deadB) return deadA ? 1 : -1;
    if (!deadA) {
        const int da = ca->TeamDamage(), db = cb->TeamDamage();
        return da == db ? 0 : da > db ? -1 : 1;
    }
    const float ta = ca ? LeaderboardLine::RemainingReviveTime(*ca) : std::numeric_limits<float>::max();
    const float tb = cb ? LeaderboardLine::RemainingReviveTime(*cb) : std::numeric_limits<float>::max();
    return ta == tb ? 0 : ta < tb ? -1 : 1;
}

void LeaderboardPanel::Sort() {
    // A line object destroyed under the panel (the screen going) drops out.
    std::erase_if(activeLines, [](const Platform::Ref<LeaderboardLine>& line) { return !line; });
    // Empty refs must be gone by now, as the comparator and the loop below dereference them
    // unchecked.
    std::sort(activeLines.begin(), activeLines.end(),
              [](const Platform::Ref<LeaderboardLine>& a, const Platform::Ref<LeaderboardLine>& b) {
                  return Compare(*a, *b) < 0;
              });
    for (size_t p = 0; p < activeLines.size(); ++p) {
        activeLines[p]->transform()->SetSiblingIndex(static_cast<int>(p));
        // SetPosition changes only the icon and does not raise Updated, so sorting does not set
        // off another sort.
        activeLines[p]->SetPosition(static_cast<int>(p));
    }
}

} // namespace Vorad::UI
