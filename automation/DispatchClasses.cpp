/*
 * Keeps one process-wide registry, guarded by a single mutex, of the class name and scope given to
 * each object pointer and of the DISPIDs learnt per scope, class name and member. A look-up goes
 * from the object to its class through ClassOf, then through KeyOf to DispIds. Objects in one
 * scope whose class names have the same text therefore share every cached DISPID.
 */
#include "automation/DispatchClasses.h"

#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace {

struct ObjectClass {
    const void* Scope;
    const char* Name;
};

struct Registry {
    std::mutex Lock;
    std::map<IDispatch*, ObjectClass> ClassOf;
    // Keys hold copies of the names, so equal text matches even when it comes from different
    // literals.
    std::map<std::tuple<const void*, std::string, std::string>, DISPID> DispIds;  // by scope, class and member
};

Registry& TheRegistry() {
    // Built on first use; the language makes that first construction safe across threads.
    static Registry registry;
    return registry;
}

// The key of the object's member in the cache; none when its class is not
// named. The caller holds the lock.
std::optional<std::tuple<const void*, std::string, std::string>> KeyOf(Registry& registry, IDispatch* object,
                                                                       const char* member) {
    const auto entry = registry.ClassOf.find(object);
    if (entry == registry.ClassOf.end()) return std::nullopt;
    return std::tuple{entry->second.Scope, std::string(entry->second.Name), std::string(member)};
}

}  // namespace

void NameDispatchClass(IDispatch* object, const void* scope, const char* className) {
    if (!object || !className) return;
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Lock);
    // Naming an object again replaces its class and scope.
    registry.ClassOf[object] = {scope, className};
}

void ForgetDispatchClass(IDispatch* object) {
    if (!object) return;
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Lock);
    registry.ClassOf.erase(object);
}

void ForgetDispatchScope(const void* scope) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Lock);
    std::erase_if(registry.ClassOf, [scope](const auto& entry) { return entry.second.Scope == scope; });
    // Both maps are purged for this scope only; DISPIDs learnt in other scopes survive, even for
    // the same class name.
    std::erase_if(registry.DispIds, [scope](const auto& entry) { return std::get<0>(entry.first) == scope; });
}

std::optional<DISPID> CachedDispId(IDispatch* object, const char* member) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Lock);
    const auto key = KeyOf(registry, object, member);
    if (!key) return std::nullopt;
    const auto entry = registry.DispIds.find(*key);
    if (entry == registry.DispIds.end()) return std::nullopt;
    return entry->second;
}

void RememberDispId(IDispatch* object, const char* member, DISPID id) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Lock);
    // Nothing is stored for an object whose class is not named, because KeyOf finds no key.
    if (const auto key = KeyOf(registry, object, member)) registry.DispIds[*key] = id;
}

void ForgetDispId(IDispatch* object, const char* member) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Lock);
    // Erases the entry for the whole class in its scope, not just for this object.
    if (const auto key = KeyOf(registry, object, member)) registry.DispIds.erase(*key);
}
