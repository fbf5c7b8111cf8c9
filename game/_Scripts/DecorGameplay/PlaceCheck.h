#pragma once
// The trigger child of a prop: collects the markers the prop overlaps into its covered list, and
// moves table items onto and off tables.

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/physics2d/trigger_handler.h"

class EventManager;
class Place;
class Props;

class PlaceCheck : public engine::Component, public engine::TriggerHandler2D {
public:
    // The prop of the parent object, looked up whenever this is enabled.
    engine::Handle<Props> prop;
    // Markers the prop carries (a table's top cells); renumbered on every drop.
    std::vector<engine::Handle<Place>> places;
    // The table this prop (a table item) was last put on.
    engine::Handle<engine::Transform> curPar;

    // Hub "drop": the carried markers sit just above this object's picture.
    void SortingLayer();

    void onTriggerEnter2D(engine::Collider2D* other) override;
    void onTriggerExit2D(engine::Collider2D* other) override;

protected:
    void onEnable() override;
    void start() override;
    void onDestroy() override;

private:
    void EnterAsTableItem(Place& cell);
    engine::Handle<EventManager> hub_;
};
