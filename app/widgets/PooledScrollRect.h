#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <queue>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"

enum class ChildPosition { First = 0, Last = 1 };

// An item the owner is asked for: the recycled object to reuse (or null), where it goes and its data index.
// The owner stores the item's object in sceneObject and puts the info into targetSceneObjects, where it may wait
// past the frame: an object destroyed meanwhile reads as null and is not placed.
struct TargetSceneObjectInfo {
    engine::ObjectRef sceneObject;
    ChildPosition position = ChildPosition::Last;
    int32_t index = 0;
};

struct VirtualListItem {
    engine::ObjectRef sceneObject;
    int32_t index = 0;
};

// A vertical scroll view that keeps only the items near the visible area: after each frame's layout it asks
// its owner for the next item at an end that shows empty space, recycles an item that has scrolled far out, and
// shifts the content so that changes at the top do not make the list jump. One item is asked for at a time.
class PooledScrollRect : public engine::ComponentOf<PooledScrollRect, engine::ui::ScrollRect> {
public:
    std::string TypeName() const override { return "PooledScrollRect"; }

    std::function<void(TargetSceneObjectInfo)> CreateItemCallbackAnsc;
    std::queue<TargetSceneObjectInfo> targetSceneObjects;
    bool isDragging = false;
    engine::ui::PointerEventData lastBeginDragEventData;
    engine::Ref<engine::RectTransform> contentRectTransform;
    std::vector<engine::ObjectRef> pool;
    std::list<VirtualListItem> virtualItems;
    int32_t maxIndex = -1;  // -1: no upper bound
    bool addLock = false;   // an item is being made

    // Moves the content; a running drag is ended first so the scroll view lets go of its start position.
    void SetContentAnchoredPos(float x, float y);

    // For an owner that answers at once: adds items at the end, in this frame, while there is room under them.
    void FillEnd();
    // Takes the last item out of the list and recycles its object, so that its index is asked for again (an owner
    // whose last item stands for more to come, once it has come).
    void RecycleLast();
    // Forgets every item, recycled object and ready info, and unlocks: the owner has taken the objects away.
    void Clear();

    void OnStarted() override;
    void OnLateTick() override;
    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;

private:
    static constexpr int kFillLimit = 64;

    bool CanAdd(ChildPosition position) const;
    int32_t NextIndex(ChildPosition position) const;
    void AskForItem(ChildPosition position);
    void Place(const TargetSceneObjectInfo& info);
    bool CanRemove(ChildPosition position) const;
    void Remove(ChildPosition position);
    void RebuildContent();
};
