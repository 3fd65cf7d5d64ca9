#include "automation/FakeDispatch.h"

namespace fake {

namespace {

bool IsBorrowedReference(VARTYPE type) { return type == VT_DISPATCH || type == VT_UNKNOWN; }

void CopyForRecord(VARIANT& target, const VARIANT& source) {
    VariantInit(&target);
    if (IsBorrowedReference(source.vt)) target = source;
    else VariantCopy(&target, const_cast<VARIANT*>(&source));
}

}  // namespace

RecordedArg::RecordedArg(const VARIANT& source) { CopyForRecord(value_, source); }

RecordedArg::RecordedArg(const RecordedArg& other) { CopyForRecord(value_, other.value_); }

RecordedArg::~RecordedArg() {
    if (!IsBorrowedReference(value_.vt)) VariantClear(&value_);
}

std::wstring RecordedArg::Text() const {
    if (value_.vt != VT_BSTR || !value_.bstrVal) return {};
    return std::wstring(value_.bstrVal, SysStringLen(value_.bstrVal));
}

Dispatch::Dispatch(std::wstring label, ReleaseLog* log) : label_(std::move(label)), log_(log) {}

void Dispatch::On(const std::wstring& member, Handler handler) { handlers_[member] = std::move(handler); }

void Dispatch::Accept(const std::wstring& member) {
    On(member, [](const Call&, VARIANT*) { return S_OK; });
}

void Dispatch::Fail(const std::wstring& member) {
    On(member, [](const Call&, VARIANT*) { return DISP_E_EXCEPTION; });
}

void Dispatch::AnswerText(const std::wstring& member, const std::wstring& text) {
    On(member, [text](const Call&, VARIANT* result) {
        if (result) {
            result->vt = VT_BSTR;
            result->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        }
        return S_OK;
    });
}

void Dispatch::AnswerLong(const std::wstring& member, long value) {
    On(member, [value](const Call&, VARIANT* result) {
        if (result) {
            result->vt = VT_I4;
            result->lVal = value;
        }
        return S_OK;
    });
}

void Dispatch::AnswerDouble(const std::wstring& member, double value) {
    On(member, [value](const Call&, VARIANT* result) {
        if (result) {
            result->vt = VT_R8;
            result->dblVal = value;
        }
        return S_OK;
    });
}

void Dispatch::AnswerBool(const std::wstring& member, bool value) {
    On(member, [value](const Call&, VARIANT* result) {
        if (result) {
            result->vt = VT_BOOL;
            result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
        }
        return S_OK;
    });
}

void Dispatch::AnswerObject(const std::wstring& member, Dispatch& object) {
    On(member, [&object](const Call&, VARIANT* result) {
        if (result) *result = ObjectVariant(object);
        return S_OK;
    });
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
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG Dispatch::AddRef() { return static_cast<ULONG>(++references_); }

ULONG Dispatch::Release() {
    if (log_) log_->push_back(label_);
    return static_cast<ULONG>(--references_);
}

HRESULT Dispatch::GetTypeInfoCount(UINT* count) {
    *count = 0;
    return S_OK;
}

HRESULT Dispatch::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }

HRESULT Dispatch::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (count != 1) return E_INVALIDARG;
    const std::wstring member = names[0];
    if (!handlers_.count(member)) {
        ids[0] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (members_[i] == member) {
            ids[0] = static_cast<DISPID>(i + 1);
            return S_OK;
        }
    }
    members_.push_back(member);
    ids[0] = static_cast<DISPID>(members_.size());
    return S_OK;
}

HRESULT Dispatch::Invoke(DISPID id, REFIID, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                         EXCEPINFO*, UINT*) {
    if (id < 1 || static_cast<std::size_t>(id) > members_.size()) return DISP_E_MEMBERNOTFOUND;
    Call call;
    call.member = members_[id - 1];
    call.flags = flags;
    call.locale = locale;
    if (params) {
        call.hasArgArray = params->rgvarg != nullptr;
        for (UINT i = 0; i < params->cArgs; ++i) call.slots.emplace_back(params->rgvarg[i]);
        for (UINT i = 0; i < params->cNamedArgs; ++i) call.named.push_back(params->rgdispidNamedArgs[i]);
    }
    calls_.push_back(call);
    if (result) VariantInit(result);
    return handlers_[call.member](calls_.back(), result);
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
