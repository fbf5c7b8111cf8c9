#pragma once
// The roster of extra outfits in the home scene: one button per outfit, the roster characters set
// loose (kept under "npc" for the next visit) and the button that adds an outfit.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace engine {
class Animator;
class Button;
class GridLayoutGroup;
class PathCurve;
class Transform;
}  // namespace engine
class NPCsUtilitis;

class NpcManager : public engine::Component {
public:
    // The last created roster; null without one.
    static NpcManager* Instance();

    // Sets loose the roster character of roster id `id` (album slot id + 1) at (x, y, 0), unless
    // it is out already; hides its button and saves either way.
    void InstantiateNPC(int id, float x, float y);
    // The roster character of `id` was removed: its button shows again.
    void ResetBtn(int id);
    // The add button: a new outfit slot and the dress-up scene, behind a rewarded ad from the
    // second extra outfit on.
    void AddNewCostume();
    // Switches the roster's grid layout, so a dragged button can leave it.
    void StartDrag(bool enable);
    // Closes the character panel.
    void CloseCharButton();
    // Every listed character wears the base outfit.
    void NpcSetBase();
    // "npc" = the roster ids set loose.
    void Save();
    static std::vector<int> ConvertStringToList(std::string_view text);
    static std::string ConvertListToString(const std::vector<int>& ids);

    std::vector<engine::Handle<NPCsUtilitis>> npc;
    std::vector<int> npcId;
    engine::TemplateRef npcPrefab;
    engine::Handle<engine::Transform> parent;
    std::vector<engine::Handle<engine::PathCurve>> path;
    engine::Handle<engine::Animator> btn_Character;
    engine::TemplateRef btnPrefab;
    engine::Handle<engine::GridLayoutGroup> content;
    std::vector<engine::Handle<engine::Button>> charBtn;
    engine::Handle<engine::Button> AddNewNpc;
    engine::Handle<engine::Button> removeBtn;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void AddOutfitAndDress();
};
