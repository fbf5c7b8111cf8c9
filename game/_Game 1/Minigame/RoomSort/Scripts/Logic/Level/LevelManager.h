#pragma once
// Runs the puzzle scene: loads the level of the saved index, builds its stages one after the
// other, slides each new stage in, and moves on when a stage or the level is complete.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Korbit/Runtime/Patterns/Singleton/MonoSingleton.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventLevel.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Factory/LevelRoomSortConfig.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelMaster.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"

namespace Game::RoomSort {

class LevelGrid;
class LevelBlock;
class LevelSimulation;

class LevelManager : public Korbit::MonoSingleton<LevelManager> {
public:
    static std::string_view FullName() { return "Game.RoomSort.LevelManager"; }

    // The current stage record, or null before the first stage and after the scene ends.
    static LevelMaster* Master();
    // Index of the current stage in the level; -1 before the first.
    static int& Stage();
    static LevelRoomSortConfig* Config();
    static engine::Bounds LevelBounds();
    static float CellSize();

    // Loads the level of the saved index from its first stage; a level that fails its checks is
    // logged and skipped.
    void Load();
    void LoadNextStage();
    void CreateLevel(LevelMaster& stage);
    void TryCaculateBounds(bool savePrev);
    void FitStage();
    // Destroys both stage roots when present.
    void Clean();
    engine::Vec3 CameraPosition() const;

    engine::GameObject* goStage() const { return _goStage.get(); }
    engine::GameObject* goPrevStage() const { return _goPrevStage.get(); }
    LevelGrid* grid() const { return _grid.get(); }
    LevelBlock* block() const { return _block.get(); }
    LevelSimulation* simulation() const { return _simulation.get(); }
    LevelRoomSortConfig* config() const { return _config; }
    const std::vector<std::unique_ptr<LevelMaster>>& stages() const { return _stages; }
    bool sliding() const { return _sequenceMove.isActive(); }

    engine::Handle<engine::Camera> _camera;
    engine::Handle<LevelGrid> _grid;
    engine::Handle<LevelBlock> _block;
    engine::Handle<LevelSimulation> _simulation;
    engine::Vec2 _center;
    float _expandBounds = 1.3f;
    float _nextStageDuration = 1.0f;
    engine::Ease _nextStageEase = engine::Ease::Linear;

protected:
    bool _dontDestroyOnLoad() const override { return false; }
    void OnCreated() override;
    void OnDestroyed() override;
    void start() override;
    void update() override;

private:
    void StaticBus_BlockSimulated(EventBlockSimulated&);
    void StaticBus_LevelStageNext(EventLevelStageNext&);
    void StaticBus_LevelStageCreated(EventLevelStageCreated&);
    void StaticBus_LevelNext(EventLevelNext&) { Load(); }
    void StaticBus_LevelReplay(EventLevelReplay&);
    void StaticBus_LevelWinReplay(EventLevelWinReplay&);
    void StaticBus_LevelPlay(EventLevelPlay&) { Load(); }
    void StaticBus_LevelSkip(EventLevelSkip&);
    // Reads and checks every stage of the level at index; the reason when one fails.
    std::optional<std::string> ReadLevel(int index);
    bool AllPlaced() const;
    // Raises or lowers the saved index by one without overflow, and saves it at once.
    void MoveIndex(int by);
    void RetireMaster();

    engine::Handle<engine::GameObject> _goStage;
    engine::Handle<engine::GameObject> _goPrevStage;
    engine::Bounds _prevBounds;
    engine::Bounds _levelBounds;
    LevelRoomSortConfig* _config = nullptr;
    engine::Sequence _sequenceMove;
    std::vector<std::unique_ptr<LevelMaster>> _stages;
    // Stage records still drawn by a root that is sliding out or about to be destroyed.
    std::vector<std::pair<engine::Handle<engine::GameObject>, std::shared_ptr<LevelMaster>>> _retired;
};

}  // namespace Game::RoomSort
