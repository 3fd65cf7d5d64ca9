// An in-process automation object for tests: it answers members by name as
// a test scripts them, records every call it receives (member, flags, locale,
// argument slots, named arguments), and counts its references without ever
// deleting itself, so a test can prove that each one was released.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fake {

// A copy of one recorded argument. Object references are kept as they came
// (not AddRef'd), so recording does not disturb the reference counts.
class RecordedArg {
public:
    explicit RecordedArg(const VARIANT& source);
    RecordedArg(const RecordedArg& other);
    RecordedArg& operator=(const RecordedArg&) = delete;
    ~RecordedArg();

    const VARIANT& Value() const { return value_; }
    VARTYPE Type() const { return value_.vt; }
    std::wstring Text() const;  // the BSTR's text; empty for other types

private:
    VARIANT value_;
};

struct Call {
    std::wstring member;
    WORD flags = 0;
    LCID locale = 0;
    bool hasArgArray = false;
    std::vector<RecordedArg> slots;  // as received: slot 0 is the last parameter
    std::vector<DISPID> named;

    // Argument i in the member's parameter order.
    const RecordedArg& Arg(std::size_t i) const { return slots[slots.size() - 1 - i]; }
};

// Shared by the objects of one test, to see in which order references went.
using ReleaseLog = std::vector<std::wstring>;

class Dispatch : public IDispatch {
public:
    // What a member does: fills the result and returns the HRESULT to answer.
    using Handler = std::function<HRESULT(const Call& call, VARIANT* result)>;

    explicit Dispatch(std::wstring label = L"", ReleaseLog* log = nullptr);
    virtual ~Dispatch() = default;

    // Scripting.
    void On(const std::wstring& member, Handler handler);
    void Accept(const std::wstring& member);                    // succeeds, empty result
    void Fail(const std::wstring& member);                      // answers DISP_E_EXCEPTION
    void AnswerText(const std::wstring& member, const std::wstring& text);
    void AnswerLong(const std::wstring& member, long value);
    void AnswerDouble(const std::wstring& member, double value);
    void AnswerBool(const std::wstring& member, bool value);
    void AnswerObject(const std::wstring& member, Dispatch& object);  // one new reference per answer

    // What happened.
    const std::vector<Call>& Calls() const { return calls_; }
    int CallCount(const std::wstring& member) const;
    const Call* LastCall(const std::wstring& member) const;
    // References held by others than the creator, who owns one.
    LONG ForeignReferences() const { return references_ - 1; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID locale, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO*, UINT*) override;

private:
    std::wstring label_;
    ReleaseLog* log_;
    LONG references_ = 1;
    std::vector<std::wstring> members_;  // DISPID - 1 is the index
    std::map<std::wstring, Handler> handlers_;
    std::vector<Call> calls_;
};

// A fresh variant holding a new reference to the object.
VARIANT ObjectVariant(Dispatch& object);

}  // namespace fake
