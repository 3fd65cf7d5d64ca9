/*
 * Implements the scripted automation object. Each member name maps to a handler; GetIDsOfNames
 * turns a scripted name into a DISPID from one process-wide list, and Invoke maps the DISPID back,
 * records the call with copies of its arguments and lets the handler answer. Values given to
 * Answer are owned by the object and cleared when it goes. The reference count starts at 1 and
 * Release only logs and decrements, so each object lives exactly as long as the test variable that
 * declares it.
 */
#include "automation/FakeDispatch.h"

#include <algorithm>

namespace fake {

namespace {

bool IsReference(VARTYPE type) { return type == VT_DISPATCH || type == VT_UNKNOWN; }

}  // namespace

// Non-reference values are deep-copied here and cleared in the destructor; references are copied
// bit for bit and never cleared, so neither AddRef nor Release happens.
RecordedArg::RecordedArg(const VARIANT& source) {
    VariantInit(&value_);
    if (IsReference(source.vt)) value_ = source;
    else VariantCopy(&value_, const_cast<VARIANT*>(&source));
}

RecordedArg::~RecordedArg() {
    if (!IsReference(value_.vt)) VariantClear(&value_);
}

std::wstring RecordedArg::Text() const {
    // A null BSTR also gives empty text.
    if (value_.vt != VT_BSTR || !value_.bstrVal) return {};
    return std::wstring(value_.bstrVal, SysStringLen(value_.bstrVal));
}

Dispatch::~Dispatch() {
    for (VARIANT& answer : answers_) VariantClear(&answer);
}

void Dispatch::Answer(const std::wstring& member, VARIANT value) {
    answers_.push_back(value);
    // The handler captures the index, not a pointer, because later push_backs may move the stored
    // variants; each call gets its own VariantCopy of the value.
    const std::size_t slot = answers_.size() - 1;
    On(member, [this, slot](const Call&, VARIANT* result) {
        return result ? VariantCopy(result, &answers_[slot]) : S_OK;
    });
}

void Dispatch::AnswerObject(const std::wstring& member, Dispatch& object) {
    On(member, [&object](const Call&, VARIANT* result) {
        if (result) *result = ObjectVariant(object);
        return S_OK;
    });
}

void Dispatch::Accept(const std::wstring& member) {
    On(member, [](const Call&, VARIANT*) { return S_OK; });
}

void Dispatch::Fail(const std::wstring& member) {
    On(member, [](const Call&, VARIANT*) { return DISP_E_EXCEPTION; });
}

int Dispatch::CallCount(const std::wstring& member) const {
    int count = 0;
    for (const Call& call : calls_) count += call.member == member;
    return count;
}

const Call* Dispatch::LastCall(const std::wstring& member) const {
    for (auto call = calls_.rbegin(); call != calls_.rend(); ++call) {
        if (call->member == member) return &*call;
    }
    return nullptr;
}

HRESULT Dispatch::QueryInterface(REFIID iid, void** object) {
    if (iid != IID_IUnknown && iid != IID_IDispatch) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
}

ULONG Dispatch::Release() {
    // Every release is logged, whatever the count reaches.
    if (log_) log_->push_back(label_);
    return static_cast<ULONG>(--references_);
}

HRESULT Dispatch::GetTypeInfoCount(UINT* count) {
    *count = 0;
    return S_OK;
}

// A member's DISPID is its index + 1 in one list shared by every fake, so
// that a member name has the same DISPID on all objects, as the members of
// one class have in a real server (clients cache them per class).
static std::vector<std::wstring>& MemberNames() {
    static std::vector<std::wstring> names;
    return names;
}

HRESULT Dispatch::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    // Counted before any check, so failed lookups count too.
    ++lookUps_;
    if (count != 1 || !handlers_.count(names[0])) return DISP_E_UNKNOWNNAME;
    std::vector<std::wstring>& known = MemberNames();
    const auto found = std::find(known.begin(), known.end(), names[0]);
    const std::size_t index = static_cast<std::size_t>(found - known.begin());
    // index is taken before the push, so a new name gets the old list size: the first name any
    // fake looks up gets DISPID 1.
    if (found == known.end()) known.push_back(names[0]);
    ids[0] = static_cast<DISPID>(index + 1);
    return S_OK;
}

HRESULT Dispatch::Invoke(DISPID id, REFIID, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                         EXCEPINFO*, UINT*) {
    const std::vector<std::wstring>& known = MemberNames();
    // A DISPID that another fake handed out, for a member this object has no handler for, answers
    // DISP_E_MEMBERNOTFOUND.
    if (id < 1 || static_cast<std::size_t>(id) > known.size() || !handlers_.count(known[id - 1]))
        return DISP_E_MEMBERNOTFOUND;
    Call call;
    call.member = known[id - 1];
    call.flags = flags;
    call.locale = locale;
    call.hasArgArray = params->rgvarg != nullptr;
    for (UINT i = 0; i < params->cArgs; ++i) call.slots.emplace_back(params->rgvarg[i]);
    call.named.assign(params->rgdispidNamedArgs, params->rgdispidNamedArgs + params->cNamedArgs);
    calls_.push_back(call);
    // Initialised before the handler runs, so a handler that fills nothing returns VT_EMPTY.
    if (result) VariantInit(result);
    return handlers_[call.member](call, result);
}

VARIANT ObjectVariant(Dispatch& object) {
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_DISPATCH;
    value.pdispVal = &object;
    object.AddRef();
    return value;
}

}  // namespace fake
