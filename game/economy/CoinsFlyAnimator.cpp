/*
 * Runs a burst of coins as nested sequences: one call starts a burst, the burst starts one flight
 * per coin at fixed intervals, and the last flight carries the caller's completion. Each flight
 * takes a coin from the pool, moves it to the destination, shrinks it on the second part of the
 * way and deactivates it on arrival. Objects are carried across waits by id and looked up again,
 * since they may be destroyed in between. Missing coins or rectangles cost the picture but not the
 * completion.
 */
#include "game/economy/CoinsFlyAnimator.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/sequence/Awaiters.h"
#include "engine/tween/CanvasPlacement.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/UIRect.h"
#include "game/core/ConstantsManager.h"
#include "game/ui/AudioManager.h"

#include <utility>

namespace game {
namespace {

constexpr engine::Vec2 kCanvasMiddle{engine::Camera::kCanvasWidth / 2.0f,
                                     engine::Camera::kCanvasHeight / 2.0f};
/// What is left of a flight after the last coin's shrink has begun, before the caller is told.
constexpr double kCompletionTail = 0.5;

}  // namespace

void CoinsFlyAnimator::Awake() {
    MakePool();
}

void CoinsFlyAnimator::MakePool() {
    // Made on first use as well: an animator created on demand gets its template after it awoke.
    if (coinsPool || !CoinTemplate) return;
    coinsPool = std::make_unique<ObjectPool>(CoinTemplate, coinsCountInFly, GetGameObject());
    // The scale of a coin as the template made it; each flight starts from it, because the
    // previous one left the coin shrunk.
    startScale = coinsPool->GetObject().GetTransform().LocalScale();
}

void CoinsFlyAnimator::FlyCoins(engine::GameObject* fromPoint, std::function<void()> onComplete,
                                float /*scaleFactor*/) {
    targetAnimTime = 1.0f;
    MakePool();
    if (!fromPoint) engine::Log::Warning("coin flight without a start point: coins leave from the middle");
    // The id outlives the object safely where a pointer would not. The centre is also taken now,
    // as the fallback for coins that leave after the start object is gone.
    const std::uint64_t fromId = fromPoint ? fromPoint->Id() : 0;
    StartSequence(Burst(fromId, CentreOf(fromId, kCanvasMiddle), std::move(onComplete)));
}

// An interface object gives the centre of its canvas box; another object is projected through the
// main camera. Id 0, a destroyed object or a missing camera gives the fallback.
engine::Vec2 CoinsFlyAnimator::CentreOf(std::uint64_t id, engine::Vec2 fallback) const {
    const engine::GameObject* object = id != 0 ? GetScene().FindById(id) : nullptr;
    if (!object) return fallback;
    if (const engine::UIRect* rect = object->Get<engine::UIRect>()) return rect->CanvasBox().centre;
    if (const engine::Camera* camera = engine::Camera::Main(GetScene()))
        return camera->WorldToCanvas(object->GetTransform().Position());
    return fallback;
}

engine::Sequence CoinsFlyAnimator::Burst(std::uint64_t fromId, engine::Vec2 fromCentre,
                                         std::function<void()> onComplete) {
    if (AudioManager::IsOn(ConstantsManager::SOUND_KEY))
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound("Coin", false);
    const int count = coinsCountInFly;
    if (count < 1) {
        // The caller credits the money in its completion: it must come even without coins.
        engine::Log::Warning("coin flight with no coins to fly");
        if (onComplete) onComplete();
        co_return;
    }
    for (int k = 0; k < count; ++k) {
        const bool isLast = k == count - 1;
        // Only the last coin gets the completion, so it runs once per burst. With 5 coins 0.15 s
        // apart the last one leaves at 0.6 s.
        StartSequence(Flight(fromId, fromCentre, isLast, isLast ? std::move(onComplete) : nullptr));
        co_await engine::Seconds(delayBetweenCoins);
    }
}

// One coin's path and the timing behind it. The waits run even when there is no pool or no
// rectangle (`coinId` stays 0), so the last flight still reports completion at the usual time.
engine::Sequence CoinsFlyAnimator::Flight(std::uint64_t fromId, engine::Vec2 fromCentre, bool isLast,
                                          std::function<void()> onComplete) {
    engine::Scene* scene = &GetScene();
    engine::Tweener& tweener = engine::Tweener::Of(*scene);
    std::uint64_t coinId = 0;
    if (coinsPool) {
        engine::GameObject& coin = coinsPool->GetObject();
        coin.SetActive(true);
        // A coin comes back when its move ends, maybe in the frame its shrink ends: nothing old may touch it.
        tweener.KillAllOf(coin);
        coin.GetTransform().SetLocalScale(startScale);
        if (engine::UIRect* rect = coin.Get<engine::UIRect>()) {
            coinId = coin.Id();
            const engine::Vec2 from = CentreOf(fromId, fromCentre);
            engine::SetCanvasCentre(*rect, from);
            engine::Vec2 to = from;
            if (DestinationPoint) {
                to = CentreOf(DestinationPoint->Id(), from);
            } else if (!m_warnedNoDestination) {
                m_warnedNoDestination = true;
                engine::Log::Warning("coin flight without a destination point: coins stay where they start");
            }
            // The callback looks the coin up by id, because the coin may have been destroyed
            // during the move.
            tweener.MoveCentre(*rect, to, targetAnimTime, CurrentEase, [scene, coinId] {
                if (engine::GameObject* arrived = scene->FindById(coinId)) arrived->SetActive(false);
            });
        } else {
            if (!m_warnedNoRect) {
                m_warnedNoRect = true;
                engine::Log::Error("coin '" + coin.Name() + "' has no UIRect: coins are not shown");
            }
            coin.SetActive(false);
        }
    }
    // With a time of 1 s and a factor of 0.5, the shrink begins at 0.5 s and lasts the other 0.5
    // s, so it ends together with the move.
    const double moveBeforeShrink = static_cast<double>(targetAnimTime) * timeFactorToScaleAnim;
    co_await engine::Seconds(moveBeforeShrink);
    if (engine::GameObject* coin = coinId != 0 ? scene->FindById(coinId) : nullptr) {
        engine::Transform& transform = coin->GetTransform();
        engine::Tweener::Of(*scene).Scale(transform, transform.LocalScale() * coinScaleInDestination,
                                          static_cast<float>(targetAnimTime - moveBeforeShrink));
    }
    if (!isLast) co_return;
    // With the configured values this waits 0.5 s more, which brings the last flight to 1 s and
    // the whole burst to 0.6 + 1 = 1.6 s.
    co_await engine::Seconds(targetAnimTime - kCompletionTail);
    if (onComplete) onComplete();
}

}  // namespace game
