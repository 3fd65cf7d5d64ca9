/*
 * Keeps one automation reference per wrapper, and a registry in each parent from a child's
 * reference address to its wrapper, so a lookup by reference finds a wrapper already made.
 * Construction goes through Attach, which releases any earlier reference, names the automation
 * class and registers with the parent. Destruction deletes children, then unregisters and
 * releases. Property gets and puts forward to the dispatch helpers on the held reference; each put
 * builds one VARIANT of the matching type. A child that goes only clears its registry entry and
 * never erases it, so a key can be reused.
 */
#include "automation/VexObject.h"

#include "automation/Arguments.h"
#include "automation/Dispatch.h"
#include "automation/DispatchClasses.h"
#include "automation/Variant.h"
#include "automation/VexApplication.h"
#include "util/AnsiText.h"

CVexObject::CVexObject(CVexObject* parent, IDispatch* dispatch) : parent_(parent) {
    Attach(dispatch);
}

CVexObject::~CVexObject() {
    // Children go first, so that references are released innermost first.
    DeleteChildren();
    if (dispatch_) {
        // Unregistering comes before Release: RemoveChild checks IsValid and builds its key from
        // the dispatch_ this wrapper still holds.
        if (parent_) parent_->RemoveChild(this);
        ForgetDispatchClass(dispatch_);
        dispatch_->Release();
        dispatch_ = nullptr;
    }
    parent_ = nullptr;
}

CVexObject* CVexObject::GetParent() const { return parent_; }

CVexApplication* CVexObject::GetApplication() {
    // Starts at this wrapper itself, so an application wrapper returns itself.
    for (CVexObject* object = this; object; object = object->GetParent()) {
        if (auto* application = dynamic_cast<CVexApplication*>(object)) return application;
    }
    return nullptr;
}

IDispatch* CVexObject::GetDispatch() const { return dispatch_; }

bool CVexObject::GetName(std::wstring& name) { return GetStringProperty("Name", name); }

bool CVexObject::SetName(const std::wstring& name) { return PutStringProperty("Name", name); }

bool CVexObject::IsValid() const { return dispatch_ != nullptr; }

std::wstring CVexObject::ToWide(std::string_view ansi) const { return ToWideAnsi(ansi); }

std::string CVexObject::ToNarrow(std::wstring_view wide) const { return ToNarrowAnsi(wide); }

IDispatch* CVexObject::GetObjectProperty(const char* name) { return DispGetObject(dispatch_, name); }

bool CVexObject::GetStringProperty(const char* name, std::wstring& value) {
    return DispGetString(dispatch_, name, value);
}

bool CVexObject::GetDoubleProperty(const char* name, double& value) {
    return DispGetDouble(dispatch_, name, value);
}

bool CVexObject::GetFloatProperty(const char* name, float& value) {
    return DispGetFloat(dispatch_, name, value);
}

bool CVexObject::GetShortProperty(const char* name, int& value) {
    // Reads into a short and widens to int only on success, so a failed get leaves value
    // unchanged.
    short shortValue = 0;
    if (!DispGetShort(dispatch_, name, shortValue)) return false;
    value = shortValue;
    return true;
}

bool CVexObject::GetLongProperty(const char* name, long& value) { return DispGetLong(dispatch_, name, value); }

bool CVexObject::GetBoolProperty(const char* name, bool& value) { return DispGetBool(dispatch_, name, value); }

bool CVexObject::PutStringProperty(const char* name, const std::wstring& value) {
    CVariant text(TextToVariant(value.c_str()));
    return DispPut(dispatch_, name, {&text});
}

bool CVexObject::PutDoubleProperty(const char* name, double value) {
    VARIANT arg = MakeDoubleArg(value);
    return DispPut(dispatch_, name, {&arg});
}

bool CVexObject::PutFloatProperty(const char* name, float value) {
    VARIANT arg = MakeFloatArg(value);
    return DispPut(dispatch_, name, {&arg});
}

bool CVexObject::PutLongProperty(const char* name, long value) {
    VARIANT arg = MakeLongArg(value);
    return DispPut(dispatch_, name, {&arg});
}

bool CVexObject::PutIntProperty(const char* name, int value) {
    VARIANT arg = MakeIntArg(value);
    return DispPut(dispatch_, name, {&arg});
}

bool CVexObject::PutBoolProperty(const char* name, bool value) {
    VARIANT arg = MakeVariantBoolArg(value);
    return DispPut(dispatch_, name, {&arg});
}

void CVexObject::SetAutomationClass(const char* className) {
    automationClass_ = className;
    // With no reference held yet, naming waits for Attach, which applies automationClass_ to
    // whatever it takes over.
    if (dispatch_ && automationClass_) NameDispatchClass(dispatch_, GetApplication(), automationClass_);
}

const wchar_t* CVexObject::GetClassName() const { return L"CVexObject"; }

CVexObject* CVexObject::FindChild(IDispatch* dispatch) const {
    if (!dispatch) return nullptr;
    auto entry = children_.find(KeyOf(dispatch));
    return entry == children_.end() ? nullptr : entry->second;
}

bool CVexObject::Attach(IDispatch* dispatch) {
    // Also covers null against null, so attaching null to a wrapper that holds nothing returns
    // false.
    if (dispatch == dispatch_) return false;
    if (dispatch_) {
        if (parent_) {
            CVexObject* registered = parent_->FindChild(dispatch_);
            // This wrapper is an unregistered duplicate of another one. Nothing is released or
            // replaced, and the wrapper keeps its reference.
            if (registered && registered != this) return false;
            // Done before Release, while dispatch_ still gives the key that RemoveChild looks up.
            if (registered) parent_->RemoveChild(this);
        }
        // The held reference is ours whether or not it was registered.
        ForgetDispatchClass(dispatch_);
        dispatch_->Release();
        dispatch_ = nullptr;
    }
    dispatch_ = dispatch;
    // Class naming and registration follow the new reference. A null reference leaves the wrapper
    // invalid and unregistered with its parent.
    if (dispatch_ && automationClass_) NameDispatchClass(dispatch_, GetApplication(), automationClass_);
    if (parent_ && dispatch_) parent_->AddChild(this);
    return true;
}

bool CVexObject::AddChild(CVexObject* child) {
    if (!child || !child->IsValid()) return false;
    // try_emplace inserts only when the key is new. Otherwise entry points at the existing slot,
    // which may hold null, this child or another wrapper.
    auto [entry, inserted] = children_.try_emplace(KeyOf(child->GetDispatch()), child);
    if (inserted) return true;
    // A key left empty by a child that has gone is free again: the server may
    // hand out a new object at the address of one already released.
    if (!entry->second) entry->second = child;
    // Also true when this child was already registered, so adding it twice changes nothing.
    return entry->second == child;
}

bool CVexObject::RemoveChild(CVexObject* child) {
    if (!child || !child->IsValid()) return false;
    auto entry = children_.find(KeyOf(child->GetDispatch()));
    // Only the child's own entry: a second wrapper of the same object that was
    // never registered must not orphan the registered one.
    if (entry != children_.end() && entry->second == child) entry->second = nullptr;
    // Returns true even when nothing was cleared, for example for an unregistered duplicate.
    return true;
}

void CVexObject::DeleteChildren() {
    // The map is not reshaped during the loop. Each child's destructor reaches RemoveChild on this
    // map, which only nulls an entry and never erases one, so the iterator stays valid.
    for (auto& entry : children_) {
        CVexObject* child = entry.second;
        if (!child) continue;
        entry.second = nullptr;  // cleared first, so the child's own RemoveChild finds nothing to do
        delete child;
    }
    // Emptied keys are removed too, so the registry starts fresh.
    children_.clear();
}
