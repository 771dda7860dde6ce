/*
 * Follows one touch from press to release and decides whether it was a tap, a scroll drag or
 * nothing. Press records the target and the scroll view under the finger, Follow updates the
 * pressed look or starts a drag, and the release delivers a tap only if HitTest finds the same
 * target again. Between frames it keeps object ids, which are looked up afresh at each use.
 */
#include "engine/ui/TapDispatcher.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

// Starts at the object itself and climbs; a disabled button is passed over in favour of an enabled
// one higher up.
Button* NearestButton(GameObject& object) {
    for (Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (Button* button = t->GetGameObject().Get<Button>(); button && button->IsActiveAndEnabled())
            return button;
    return nullptr;
}

ScrollRect* NearestScroll(GameObject& object) {
    for (Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (ScrollRect* scroll = t->GetGameObject().Get<ScrollRect>(); scroll && scroll->IsActiveAndEnabled())
            return scroll;
    return nullptr;
}

}  // namespace

void TapDispatcher::OnInput() {
    if (m_input.TouchCount() == 0) return;
    const Touch& touch = m_input.GetTouch();
    if (touch.phase == TouchPhase::Began) {
        Press(touch.position);
    } else if (touch.phase == TouchPhase::Ended && m_hasPress) {
        // Decided before Release, which clears m_dragging. Release leaves m_pressed alone, so
        // Deliver can still read it.
        const bool tap = !m_dragging && HitTest(touch.position) == m_pressed;
        Release();
        if (tap) Deliver(m_pressed);
    } else if (touch.phase == TouchPhase::Canceled) {
        Release();
    } else if (m_hasPress) {
        Follow(touch.position);
    }
}

void TapDispatcher::Press(Vec2 canvas) {
    // Closes a press that never saw its end, and must run before m_pressed is overwritten or the
    // old button would keep its pressed look.
    Release();
    m_pressed = HitTest(canvas);
    m_hasPress = true;
    m_pressPoint = canvas;
    m_scrollObjectId = 0;
    // Scrolling needs an image that catches taps under the finger; a press on bare canvas finds no
    // scroll view.
    if (const Image* top = TopImage(canvas))
        if (ScrollRect* scroll = NearestScroll(top->GetGameObject()))
            m_scrollObjectId = scroll->GetGameObject().Id();
    ShowPressed(true);
}

void TapDispatcher::Follow(Vec2 canvas) {
    ScrollRect* scroll = PressedScroll();
    if (!m_dragging && scroll && Vec2::Distance(canvas, m_pressPoint) > kDragDistance) {
        m_dragging = true;
        ShowPressed(false);
        // Starts from the press point, so the content catches up with the whole movement: pressed
        // at y 500 and now at 530, the Drag below covers all 30 pixels.
        scroll->BeginDrag(m_pressPoint);
    }
    if (m_dragging) {
        if (scroll) scroll->Drag(canvas);
        // Stays a drag even if the scroll view has gone away, so the release cannot turn back into
        // a tap.
        return;
    }
    // A finger that slides off the button releases it without a click; sliding back presses it again.
    ShowPressed(HitTest(canvas) == m_pressed);
}

void TapDispatcher::Release() {
    if (ScrollRect* scroll = m_dragging ? PressedScroll() : nullptr) scroll->EndDrag();
    ShowPressed(false);
    m_hasPress = false;
    m_dragging = false;
    m_scrollObjectId = 0;
}

ScrollRect* TapDispatcher::PressedScroll() const {
    GameObject* owner = m_scrollObjectId ? m_scene.FindById(m_scrollObjectId) : nullptr;
    ScrollRect* scroll = owner ? owner->Get<ScrollRect>() : nullptr;
    return scroll && scroll->IsActiveAndEnabled() ? scroll : nullptr;
}

// Does not ask whether the button is enabled, so one disabled during the press still gets its look
// cleared.
void TapDispatcher::ShowPressed(bool pressed) {
    GameObject* owner = m_pressed.buttonObjectId ? m_scene.FindById(m_pressed.buttonObjectId) : nullptr;
    if (Button* button = owner ? owner->Get<Button>() : nullptr) button->SetPressed(pressed);
}

const Image* TapDispatcher::TopImage(Vec2 canvas) const {
    const Image* top = nullptr;
    for (const DrawableList::Entry& entry : m_drawables.Entries()) {
        const auto* image = dynamic_cast<const Image*>(entry.drawable);
        if (!image || !image->raycastTarget || !image->IsActiveAndEnabled()) continue;
        const UIRect* rect = image->GetGameObject().Get<UIRect>();
        // Later in the hierarchy draws above earlier of the same layer.
        if (!rect || !rect->CanvasBox().Contains(canvas) || (top && image->layer < top->layer)) continue;
        // The walk up the masks comes last, after the cheaper tests. An image clipped away here
        // leaves the earlier candidate on top.
        if (RectMask::Shows(RectMask::ClipOf(image->GetGameObject()), canvas)) top = image;
    }
    return top;
}

TapDispatcher::Target TapDispatcher::HitTest(Vec2 canvas) const {
    const Image* top = TopImage(canvas);
    Target target;
    if (top) {
        // Ids rather than pointers: the button may be destroyed between the press and the release.
        Button* button = NearestButton(top->GetGameObject());
        target.buttonObjectId = button ? button->GetGameObject().Id() : 0;
        // Blocked tells a bare panel from empty space: the picker is not asked, and Deliver finds
        // nothing to call.
        target.blocked = button == nullptr;
        return target;
    }
    const Camera* camera = Camera::Main(m_scene);
    if (m_picker && camera)
        if (GameObject* picked = m_picker(camera->CanvasToWorld(canvas))) target.objectId = picked->Id();
    return target;
}

void TapDispatcher::Deliver(const Target& target) {
    if (target.buttonObjectId) {
        GameObject* owner = m_scene.FindById(target.buttonObjectId);
        if (Button* button = owner ? NearestButton(*owner) : nullptr) button->Click();
        return;
    }
    GameObject* object = target.objectId ? m_scene.FindById(target.objectId) : nullptr;
    if (!object || !object->ActiveInHierarchy()) return;
    // The size and the element are read again on each turn because OnTap may add components to
    // this object.
    for (std::size_t i = 0; i < object->Components().size(); ++i) {
        Component& component = *object->Components()[i];
        if (component.IsActiveAndEnabled()) component.OnTap();
    }
}

}  // namespace engine
