#pragma once

#include <vector>

#include "Platform/Component.h"
#include "Platform/Object.h"

namespace Vorad::Actors {
class ChampionActor;
}

namespace Vorad::UI {

class LeaderboardLine;

// Ranks the round's champions: alive by army strength, then the dead by how
// soon they come back, then those gone for good. Re-sorts whenever a line's
// text changes; the first line decides a round that runs out of time.
class LeaderboardPanel : public Platform::Component {
public:
    void SetPlayers(const std::vector<Actors::ChampionActor*>& players);
    // The lines in use, in ranking order after the latest sort.
    const std::vector<Platform::Ref<LeaderboardLine>>& ActiveLines() const { return activeLines; }
    void Sort();

    // Negative when a goes before b.
    static int Compare(const LeaderboardLine& a, const LeaderboardLine& b);

    void Serialize(Platform::FieldReader& r) override;

protected:
    void OnDestroy() override;

private:
    void ReleaseLines();

    std::vector<Platform::Ref<LeaderboardLine>> leaderboardLines;
    std::vector<Platform::Ref<LeaderboardLine>> activeLines;
};

} // namespace Vorad::UI
