#pragma once

#include "sdk/ads/AdUnit.h"

#include <memory>
#include <string>

namespace sdk {

/// The advertising network: makes advertisement objects for an ad unit id.
class AdNetwork {
public:
    enum class Format { Rewarded, Interstitial };

    virtual ~AdNetwork() = default;

    /// A new, not yet loaded advertisement. The network keeps no reference to it: dropping it
    /// cancels its load and takes it off the screen.
    virtual std::unique_ptr<AdUnit> Create(Format format, const std::string& unitId) = 0;
};

}  // namespace sdk
