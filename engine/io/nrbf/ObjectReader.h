#pragma once

#include "engine/io/nrbf/ClassObject.h"
#include "engine/io/nrbf/Graph.h"
#include "engine/io/nrbf/Result.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::nrbf {

/// Reads records out of a Graph with one call per field. The first failure is kept with its member
/// path ("AchievementData.AchievementDataProp[1].NumberOfUpdates[0].Progress: expected Int32, ...")
/// and later calls do nothing, so mapping code reads straight through and checks Status() once.
/// Outputs written before a failure stay written: read into a scratch record.
class ObjectReader {
public:
    /// What a read of a member the object does not have does.
    enum class Missing { Fail, KeepDefault };

    /// Reads the root of `graph`, which must be a class object named `className`.
    static ObjectReader Root(const Graph& graph, std::string_view className, Missing missing = Missing::Fail);
    /// Reads `object`, a class object held by `graph` (in place or as an object of its own).
    static ObjectReader Of(const Graph& graph, const ClassObject& object, Missing missing = Missing::Fail);

    /// The object being read; null once reading has failed.
    const ClassObject* Object() const { return Ok() ? m_object : nullptr; }
    bool Has(std::string_view member) const {
        return Object() != nullptr && m_object->Find(member) != nullptr;
    }

    ObjectReader& Read(std::string_view member, bool& out);
    ObjectReader& Read(std::string_view member, std::int32_t& out);
    ObjectReader& Read(std::string_view member, float& out);
    ObjectReader& Read(std::string_view member, double& out);
    ObjectReader& Read(std::string_view member, std::string& out);
    /// A List`1 of Int32 (its first _size items) or an Int32 array.
    ObjectReader& Read(std::string_view member, std::vector<std::int32_t>& out);
    /// An enum value held in place, or an integral primitive; must fit the enum's type.
    template <class E>
    requires std::is_enum_v<E> ObjectReader& Read(std::string_view member, E& out);

    /// Calls `each` for every class object of a List`1 (its first _size items) or of an array,
    /// in order; each must be a class object (held in place or referred to) named `className`.
    ObjectReader& ReadEach(std::string_view member, std::string_view className,
                           const std::function<void(ObjectReader&)>& each);
    /// Calls `read` for the class object named `className` the member holds or refers to.
    ObjectReader& ReadObject(std::string_view member, std::string_view className,
                             const std::function<void(ObjectReader&)>& read);

    bool Ok() const { return !m_state->failed; }
    Result<void> Status() const;

private:
    struct State {
        Missing missing = Missing::Fail;
        bool failed = false;
        Failure failure;
    };

    ObjectReader(std::shared_ptr<State> state, const Graph& graph, const ClassObject* object,
                 std::string path);

    const Value* Member(std::string_view member);
    void Fail(std::string_view member, const std::string& what);
    bool ReadEnumValue(std::string_view member, std::int64_t& out, std::int64_t min, std::int64_t max);
    Result<std::vector<const Value*>> ClassItems(const Value& value, std::string_view className) const;

    std::shared_ptr<State> m_state;
    const Graph* m_graph;
    const ClassObject* m_object;
    std::string m_path;
};

template <class E>
requires std::is_enum_v<E> ObjectReader& ObjectReader::Read(std::string_view member, E& out) {
    using Underlying = std::underlying_type_t<E>;
    constexpr std::int64_t kMin = static_cast<std::int64_t>(std::numeric_limits<Underlying>::min());
    constexpr std::int64_t kMax = std::is_unsigned_v<Underlying> && sizeof(Underlying) >= sizeof(std::int64_t)
                                      ? std::numeric_limits<std::int64_t>::max()
                                      : static_cast<std::int64_t>(std::numeric_limits<Underlying>::max());
    std::int64_t value = 0;
    if (ReadEnumValue(member, value, kMin, kMax)) {
        out = static_cast<E>(static_cast<Underlying>(value));
    }
    return *this;
}

}  // namespace engine::nrbf
