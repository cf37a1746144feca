#pragma once

#include <string>
#include <vector>

#include "Platform/Component.h"
#include "Platform/Object.h"

namespace Platform::UI {
class Text;
}

namespace Vorad::UI {

// The player lines of the opponents search: each starts as connecting and
// turns ready, top to bottom, as players come in.
class ConnectionPanel : public Platform::Component {
public:
    static constexpr const char* PlayerLineFormat = "Player {0}: Connection....";
    static constexpr const char* ReadyFormat = "Player {0}: {1} <color=green>Ready</color>";

    // Marks the next line ready with the name; past the last line nothing changes.
    void SetPlayerReady(const std::string& name);

    int NextFreeIndex() const { return nextFreeIndex; }
    const std::vector<Platform::Ref<Platform::UI::Text>>& PlayerLines() const { return playerLines; }

    void Serialize(Platform::FieldReader& r) override;

protected:
    void Awake() override;

private:
    std::vector<Platform::Ref<Platform::UI::Text>> playerLines;
    int nextFreeIndex = 0;
};

} // namespace Vorad::UI
