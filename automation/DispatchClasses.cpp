#include "automation/DispatchClasses.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace {

struct Registry {
    std::mutex Lock;
    std::map<IDispatch*, const char*> ClassOf;
    std::map<std::pair<std::string, std::string>, DISPID> DispIds;  // by class and member name
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// The class of the object; the caller holds the lock.
const char* ClassOf(Registry& registry, IDispatch* object) {
    const auto entry = registry.ClassOf.find(object);
    return entry == registry.ClassOf.end() ? nullptr : entry->second;
}

}  // namespace

void NameDispatchClass(IDispatch* object, const char* className) {
    if (!object || !className) return;
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Lock);
    registry.ClassOf[object] = className;
}

void ForgetDispatchClass(IDispatch* object) {
    if (!object) return;
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Lock);
    registry.ClassOf.erase(object);
}

std::optional<DISPID> CachedDispId(IDispatch* object, const char* member) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Lock);
    const char* className = ClassOf(registry, object);
    if (!className) return std::nullopt;
    const auto entry = registry.DispIds.find({className, member});
    if (entry == registry.DispIds.end()) return std::nullopt;
    return entry->second;
}

void RememberDispId(IDispatch* object, const char* member, DISPID id) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Lock);
    if (const char* className = ClassOf(registry, object)) registry.DispIds[{className, member}] = id;
}

void ForgetDispId(IDispatch* object, const char* member) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Lock);
    if (const char* className = ClassOf(registry, object)) registry.DispIds.erase({className, member});
}
