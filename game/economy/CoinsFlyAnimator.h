#pragma once

#include "engine/core/Vec2.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/Ease.h"
#include "game/core/MonoSingleton.h"
#include "game/economy/ObjectPool.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
class GameObject;
}

namespace game {

/// Flies a burst of coins from a point on a window to the balance display whenever money is credited
/// through a window, and runs the caller's completion when the last coin has arrived (1.6 s after
/// the call with the configured values). Coins come from a pool and go back to it on arrival.
/// Coins are interface objects (UIRect + Image) placed in canvas pixels: the animator's object carries
/// a full-canvas UIRect (or none), and the template makes fixed-size rectangles. Deactivating the
/// animator ends its flights without their completions.
class CoinsFlyAnimator : public MonoSingleton<CoinsFlyAnimator> {
public:
    static constexpr const char* kTypeName = "CoinsFlyAnimator";

    int coinsCountInFly = 5;
    engine::Ease CurrentEase = engine::Ease::QuadInOut;
    float delayBetweenCoins = 0.15f;
    /// Where the coins fly to (the balance display); a UI element.
    engine::GameObject* DestinationPoint = nullptr;
    std::unique_ptr<ObjectPool> coinsPool;
    engine::Vec2 startScale{1.0f, 1.0f};
    float coinScaleInDestination = 0.8f;
    /// Makes one coin under the given parent (scene wiring); no coins without it.
    ObjectPool::Template CoinTemplate;
    float timeFactorToScaleAnim = 0.5f;
    float targetAnimTime = 1.0f;

    void Awake() override;

    /// Starts one flight from the position of `fromPoint` (a UI element); `onComplete` may be empty.
    /// `scaleFactor` does not change the flight.
    void FlyCoins(engine::GameObject* fromPoint, std::function<void()> onComplete, float scaleFactor);

private:
    void MakePool();
    engine::Sequence Burst(std::uint64_t fromId, engine::Vec2 fromCentre, std::function<void()> onComplete);
    engine::Sequence Flight(std::uint64_t fromId, engine::Vec2 fromCentre, bool isLast,
                            std::function<void()> onComplete);
    /// The canvas centre of a live object, or `fallback`.
    engine::Vec2 CentreOf(std::uint64_t id, engine::Vec2 fallback) const;

    bool m_warnedNoDestination = false;
    bool m_warnedNoRect = false;
};

}  // namespace game
