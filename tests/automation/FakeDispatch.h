// An in-process automation object for tests: it answers members by name as
// a test scripts them, records every call it receives, and counts its
// references without ever deleting itself, so that a test can prove each
// reference handed out was released.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fake {

// A copy of one received argument. Object references are kept as they came,
// not AddRef'd, so that recording leaves the reference counts alone.
class RecordedArg {
public:
    explicit RecordedArg(const VARIANT& source);
    RecordedArg(const RecordedArg& other) : RecordedArg(other.value_) {}
    RecordedArg& operator=(const RecordedArg&) = delete;
    ~RecordedArg();

    const VARIANT& Value() const { return value_; }
    VARTYPE Type() const { return value_.vt; }
    std::wstring Text() const;  // a BSTR's text; empty for other types

private:
    VARIANT value_;
};

struct Call {
    std::wstring member;
    WORD flags = 0;
    LCID locale = 0;
    bool hasArgArray = false;
    std::vector<RecordedArg> slots;  // as received: slot 0 holds the last parameter
    std::vector<DISPID> named;

    // Argument i in the member's own parameter order.
    const RecordedArg& Arg(std::size_t i) const { return slots[slots.size() - 1 - i]; }
};

// Shared by the objects of one test: whose reference went, in order.
using ReleaseLog = std::vector<std::wstring>;

class Dispatch : public IDispatch {
public:
    // Fills the result (already initialised) and returns the HRESULT to answer.
    using Handler = std::function<HRESULT(const Call& call, VARIANT* result)>;

    explicit Dispatch(std::wstring label = L"", ReleaseLog* log = nullptr) : label_(std::move(label)), log_(log) {}
    virtual ~Dispatch();

    void On(const std::wstring& member, Handler handler) { handlers_[member] = std::move(handler); }
    // Answers a copy of value, which this object takes over (not for objects).
    void Answer(const std::wstring& member, VARIANT value);
    // Answers the object with one new reference each time.
    void AnswerObject(const std::wstring& member, Dispatch& object);
    void Accept(const std::wstring& member);  // succeeds with an empty result
    void Fail(const std::wstring& member);    // answers DISP_E_EXCEPTION

    int CallCount(const std::wstring& member) const;
    // GetIDsOfNames calls, whatever their answer.
    int LookUpCount() const { return lookUps_; }
    const Call* LastCall(const std::wstring& member) const;
    // References held by anyone but the creator, who holds the first one.
    LONG ForeignReferences() const { return references_ - 1; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID locale, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO*, UINT*) override;

private:
    std::wstring label_;
    ReleaseLog* log_;
    LONG references_ = 1;
    std::map<std::wstring, Handler> handlers_;
    std::vector<VARIANT> answers_;  // values owned for Answer
    std::vector<Call> calls_;
    int lookUps_ = 0;
};

// A new variant holding a new reference to the object.
VARIANT ObjectVariant(Dispatch& object);

}  // namespace fake
