/*
 * Keeps a long vertical list scrolling with few objects: virtualItems holds the run of items now
 * shown, pool the hidden ones waiting for reuse. When an end of the content comes into view,
 * AskForItem calls the owner with an index and perhaps a pooled object; the answer waits in
 * targetSceneObjects until Place puts it in. addLock is held from request to answer, so OnLateTick
 * does not ask again meanwhile. Items far enough out of view return to the pool through Remove.
 */
#include "app/widgets/PooledScrollRect.h"

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace {

engine::RectTransform* RectOf(const VirtualListItem& item) {
    auto o = item.sceneObject.Get();
    return o ? o->rectTransform() : nullptr;
}

float TopOffset(const VirtualListItem& item) {
    auto rt = RectOf(item);
    return rt ? rt->offsetMax().y : 0;
}

float BottomOffset(const VirtualListItem& item) {
    auto rt = RectOf(item);
    return rt ? rt->offsetMin().y : 0;
}

}  // namespace

void PooledScrollRect::OnStarted() {
    StopMovement();
    contentRectTransform = content.Get();
}

void PooledScrollRect::OnLateTick() {
    ScrollRect::OnLateTick();
    if (!content.Get() || !contentRectTransform.Get()) return;
    bool wasDragging = isDragging;

    if (CanAdd(ChildPosition::Last))
        AskForItem(ChildPosition::Last);
    else if (CanAdd(ChildPosition::First))
        AskForItem(ChildPosition::First);

    if (CanRemove(ChildPosition::First))
        Remove(ChildPosition::First);
    else if (CanRemove(ChildPosition::Last))
        Remove(ChildPosition::Last);

    if (!targetSceneObjects.empty()) {
        addLock = false;
        TargetSceneObjectInfo info = targetSceneObjects.front();
        targetSceneObjects.pop();
        Place(info);
    }

    // A shift of the content ended the drag; begin it again where the finger is now so it keeps scrolling.
    if (wasDragging && !isDragging) {
        if (auto* engine = engine::Engine::Current()) lastBeginDragEventData.position = engine->input().mousePosition();
        RebuildContent();
        OnBeginDrag(lastBeginDragEventData);
    }
}

void PooledScrollRect::OnBeginDrag(engine::ui::PointerEventData& eventData) {
    if (eventData.button != engine::ui::PointerEventData::InputButton::Left || !isActiveAndEnabled()) return;
    isDragging = true;
    lastBeginDragEventData = eventData;
    ScrollRect::OnBeginDrag(eventData);
}

void PooledScrollRect::OnEndDrag(engine::ui::PointerEventData& eventData) {
    if (eventData.button != engine::ui::PointerEventData::InputButton::Left) return;
    isDragging = false;
    ScrollRect::OnEndDrag(eventData);
}

// Ends a running drag before moving the content; OnLateTick starts it again. OnEndDrag ignores
// other buttons, so this relies on Left being the default of a new event.
void PooledScrollRect::SetContentAnchoredPos(float x, float y) {
    if (isDragging) {
        engine::ui::PointerEventData release;
        OnEndDrag(release);
    }
    if (auto c = contentRectTransform.Get()) c->anchoredPosition = {x, y};
}

void PooledScrollRect::FillEnd() {
    // Bounded: items of no height would never fill the view.
    for (int i = 0; i < kFillLimit && CanAdd(ChildPosition::Last); ++i) {
        AskForItem(ChildPosition::Last);
        // No answer came during the callback, so the loop stops; a request still open keeps
        // addLock, and OnLateTick places its item when it comes.
        if (targetSceneObjects.empty()) return;
        addLock = false;
        TargetSceneObjectInfo info = targetSceneObjects.front();
        targetSceneObjects.pop();
        Place(info);
    }
}

void PooledScrollRect::RecycleLast() {
    if (!virtualItems.empty()) Remove(ChildPosition::Last);
}

void PooledScrollRect::Clear() {
    virtualItems.clear();
    pool.clear();
    targetSceneObjects = {};
    addLock = false;
    RebuildContent();
}

bool PooledScrollRect::CanAdd(ChildPosition position) const {
    if (addLock) return false;
    auto c = contentRectTransform.Get();
    if (!c) return false;
    int32_t next = NextIndex(position);
    if (position == ChildPosition::Last) {
        // maxIndex is exclusive and -1 means no limit: with 10, index 9 is the last one requested.
        if (maxIndex != -1 && next >= maxIndex) return false;
        return c->offsetMin().y > 0;
    }
    return next >= 0 && c->offsetMax().y < 0;
}

int32_t PooledScrollRect::NextIndex(ChildPosition position) const {
    // An empty list starts at 0 from either end; with items 4 to 9, Last gives 10 and First gives
    // 3.
    if (virtualItems.empty()) return 0;
    return position == ChildPosition::Last ? virtualItems.back().index + 1 : virtualItems.front().index - 1;
}

// Locks only when there is an owner to answer, so a list without one stays as it is and unlocked.
void PooledScrollRect::AskForItem(ChildPosition position) {
    if (!CreateItemCallbackAnsc) return;
    addLock = true;
    TargetSceneObjectInfo info;
    info.position = position;
    info.index = NextIndex(position);
    // Pooled references whose object is gone come back null and are dropped. With none left, the
    // owner gets a null object and has to supply one.
    while (!pool.empty() && !info.sceneObject) {
        info.sceneObject = pool.back().Get();
        pool.pop_back();
    }
    // The copy keeps the running function alive if the owner replaces the callback during the
    // call.
    auto callback = CreateItemCallbackAnsc;
    callback(info);
}

void PooledScrollRect::Place(const TargetSceneObjectInfo& info) {
    engine::SceneObject* object = info.sceneObject.Get();
    auto c = contentRectTransform.Get();
    if (!object || !c) return;
    object->SetActive(true);
    object->SetParent(c->sceneObject());
    if (info.position == ChildPosition::Last) {
        object->SetAsLastSibling();
        RebuildContent();
        virtualItems.push_back({object, info.index});
        return;
    }
    object->SetAsFirstSibling();
    RebuildContent();
    if (!virtualItems.empty()) {
        // The front is still the old first item, since push_front comes later. If the new item
        // moves its top from 0 to -100, a content y of 20 becomes 120 and the picture on screen
        // stays put.
        float offset = TopOffset(virtualItems.front());
        SetContentAnchoredPos(c->anchoredPosition.x, c->anchoredPosition.y - offset);
    }
    virtualItems.push_front({object, info.index});
}

bool PooledScrollRect::CanRemove(ChildPosition position) const {
    if (virtualItems.size() <= 2) return false;
    auto c = contentRectTransform.Get();
    if (!c) return false;
    if (position == ChildPosition::Last) {
        if (verticalNormalizedPosition() >= 1) return false;
        auto last = virtualItems.rbegin();
        auto beforeLast = std::next(last);
        // Bottoms of -300 and -200 give -100, the room the last item takes, so the content must
        // reach more than 100 below before that item goes.
        return c->offsetMin().y < BottomOffset(*last) - BottomOffset(*beforeLast);
    }
    if (verticalNormalizedPosition() <= 0) return false;
    return TopOffset(*std::next(virtualItems.begin())) > -c->offsetMax().y;
}

void PooledScrollRect::Remove(ChildPosition position) {
    auto c = contentRectTransform.Get();
    VirtualListItem item = position == ChildPosition::Last ? virtualItems.back() : virtualItems.front();
    if (position == ChildPosition::First) {
        // Read before the removal, while the second item still stands below the first: a top of
        // -100 turns a content y of 120 into 20, which offsets the rest moving up.
        float offset = TopOffset(*std::next(virtualItems.begin()));
        SetContentAnchoredPos(c->anchoredPosition.x, c->anchoredPosition.y + offset);
    }
    if (position == ChildPosition::Last)
        virtualItems.pop_back();
    else
        virtualItems.pop_front();
    if (auto object = item.sceneObject.Get()) {
        // The object stays a child of the content while hidden; Place sets its sibling order again
        // on reuse.
        object->SetActive(false);
        pool.push_back(object);
    }
    RebuildContent();
}

// Lays the content out at once, so the offsets read next see the items as they now stand.
void PooledScrollRect::RebuildContent() {
    if (auto c = contentRectTransform.Get()) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(c);
}
