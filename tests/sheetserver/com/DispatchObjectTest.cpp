// The dispatch plumbing, called in-process on a probe object whose members
// exercise argument order, optional and by-reference arguments, coercion,
// results, and every way a call can go wrong.
#include "DispatchCalls.h"
#include "sheetserver/com/ApplicationFactory.h"
#include "sheetserver/com/DispatchError.h"
#include "sheetserver/com/DispatchObject.h"
#include "sheetserver/com/Invocation.h"
#include "sheetserver/com/ServerLifetime.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

using namespace sheetserver;
using dispatchtest::Call;
using dispatchtest::Get;
using dispatchtest::IdOf;
using dispatchtest::Method;
using dispatchtest::Put;
using dispatchtest::Variant;

namespace {

// Each table entry ties a name to handlers. Call<&Probe::Join>(1, 3) takes one to three arguments,
// and the refusals of zero and four below show both limits. Item gets Id(DISPID_VALUE) so it
// answers as the default member.
class Probe final : public DispatchObject {
protected:
    const MemberTable& Members() const override {
        // Built once and shared by every Probe.
        static const MemberTable table{
            Member(L"Join").Call<&Probe::Join>(1, 3),
            Member(L"Count").Get<&Probe::GetCount>().Put<&Probe::PutCount>(),
            Member(L"Flag").Get<&Probe::GetFlag>().Put<&Probe::PutFlag>(),
            Member(L"ReadOnly").Get<&Probe::GetCount>(),
            Member(L"Same").Call<&Probe::Same>(1),
            Member(L"Item").Get<&Probe::Item>(1).Id(DISPID_VALUE),
            Member(L"Fail").Call<&Probe::Fail>(),
            Member(L"Throw").Call<&Probe::Throw>(1),
        };
        return table;
    }

private:
    // Its arguments joined in the order the handler reads them, "-" for one
    // left out.
    void Join(Invocation& call) {
        // String(L"-") gives "-" for an argument that was not sent or was sent as Missing. Arg(0)
        // has no default, so it must be present.
        call.ReturnText(call.Arg(0).String() + L"|" + call.Arg(1).String(L"-") + L"|" + call.Arg(2).String(L"-"));
    }
    void GetCount(Invocation& call) { call.ReturnLong(count_); }
    // NewValue is the put's value. Long() coerces it, so "12" gives 12, "twelve" is a type
    // mismatch and 1e20 overflows.
    void PutCount(Invocation& call) { count_ = call.NewValue().Long(); }
    void GetFlag(Invocation& call) { call.ReturnBool(flag_); }
    void PutFlag(Invocation& call) { flag_ = call.NewValue().Bool(); }
    void Same(Invocation& call) { call.ReturnObject(call.Arg(0).Object()); }
    void Item(Invocation& call) { call.ReturnText(L"item " + call.Arg(0).String()); }
    void Fail(Invocation& call) {
        call.ReturnLong(1);  // a result set before the failure must not leak out
        // The test below shows the caller gets DISP_E_EXCEPTION with this text as its description,
        // not E_ACCESSDENIED.
        throw CallFailure(L"The workbook is locked", E_ACCESSDENIED);
    }
    void Throw(Invocation& call) {
        // In the test below, case 1 gives DISP_E_EXCEPTION with what() in the description, case 2
        // gives E_OUTOFMEMORY, and a thrown int also gives DISP_E_EXCEPTION.
        switch (call.Arg(0).Long()) {
            case 1: throw std::runtime_error("broken invariant");
            case 2: throw std::bad_alloc();
            default: throw 42;
        }
    }

    int32_t count_ = 0;
    bool flag_ = false;
};

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))); }
    void TearDown() override {
        // The probe is released before CoUninitialize, so its last reference goes while the
        // apartment is still open.
        probe_.Reset();
        CoUninitialize();
    }

    // A borrowed pointer with no AddRef; probe_ keeps the reference.
    IDispatch* probe() { return probe_.Get(); }

    ComRef<Probe> probe_ = MakeObject<Probe>();
};

// The variant points at target but does not own it, so target must outlive the call.
Variant ByRef(VARIANT* target) {
    Variant v;
    V_VT(v.Out()) = VT_BYREF | VT_VARIANT;
    V_VARIANTREF(v.Out()) = target;
    return v;
}

}  // namespace

TEST_F(DispatchTest, NamesResolveWithoutRegardToCaseAndUnknownOnesAreRefused) {
    EXPECT_NE(IdOf(probe(), L"Count"), DISPID_UNKNOWN);
    // cOUNT and Count resolve to the same id.
    EXPECT_EQ(IdOf(probe(), L"cOUNT"), IdOf(probe(), L"Count"));
    EXPECT_NE(IdOf(probe(), L"Count"), IdOf(probe(), L"Flag"));
    EXPECT_EQ(IdOf(probe(), L"Item"), DISPID_VALUE);

    LPOLESTR unknown[] = {const_cast<LPOLESTR>(L"Nonesuch")};
    DISPID id = 7;
    EXPECT_EQ(probe()->GetIDsOfNames(IID_NULL, unknown, 1, 0, &id), DISP_E_UNKNOWNNAME);
    // The server overwrote the 7 with DISPID_UNKNOWN.
    EXPECT_EQ(id, DISPID_UNKNOWN);
    // Parameter names are not known either, though the member is.
    LPOLESTR withParameter[] = {const_cast<LPOLESTR>(L"Join"), const_cast<LPOLESTR>(L"Filename")};
    DISPID ids[2] = {};
    // The member name resolves, but the parameter name does not, so the call fails while still
    // filling ids[0].
    EXPECT_EQ(probe()->GetIDsOfNames(IID_NULL, withParameter, 2, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], IdOf(probe(), L"Join"));
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);

    // Any riid other than IID_NULL is refused.
    EXPECT_EQ(probe()->GetIDsOfNames(IID_IDispatch, unknown, 1, 0, &id), DISP_E_UNKNOWNINTERFACE);
    EXPECT_EQ(probe()->Invoke(12345, IID_NULL, 0, DISPATCH_PROPERTYGET, nullptr, nullptr, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
}

TEST_F(DispatchTest, ArgumentsArriveInParameterOrderAndMayBeLeftOut) {
    EXPECT_EQ(Method(probe(), L"Join", {Variant::Text(L"P"), Variant::Text(L"Q"), Variant::Text(L"R")})
                  .value.AsText(),
              L"P|Q|R");
    EXPECT_EQ(Method(probe(), L"Join", {Variant::Text(L"P")}).value.AsText(), L"P|-|-");
    EXPECT_EQ(Method(probe(), L"Join", {Variant::Text(L"P"), Variant::Missing(), Variant::Text(L"R")})
                  .value.AsText(),
              L"P|-|R");

    // By reference, to a variant or straight to a value; numbers read as text.
    Variant target = Variant::Long(7);
    LONG number = 9;
    Variant direct;
    V_VT(direct.Out()) = VT_BYREF | VT_I4;
    V_I4REF(direct.Out()) = &number;
    // The first argument is a VT_BYREF|VT_VARIANT holding Long 7. The second is a VT_BYREF|VT_I4
    // pointing at 9. Both are read as text, and the third is left out.
    EXPECT_EQ(Method(probe(), L"Join", {ByRef(target.Out()), direct}).value.AsText(), L"7|9|-");

    // The default member answers DISPID_VALUE.
    Variant index = Variant::Long(3);
    // Invokes DISPID_VALUE directly with the single argument Long 3, the way a default-member call
    // arrives.
    DISPPARAMS params{const_cast<VARIANT*>(&index.Raw()), nullptr, 1, 0};
    Variant item;
    ASSERT_EQ(probe()->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_PROPERTYGET, &params, item.Out(), nullptr, nullptr),
              S_OK);
    EXPECT_EQ(item.AsText(), L"item 3");
}

TEST_F(DispatchTest, WrongCountsAndTypesAreRefusedWithTheArgumentAtFault) {
    EXPECT_EQ(Method(probe(), L"Join").hr, DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Method(probe(), L"Join", std::vector<Variant>(4, Variant::Text(L"x"))).hr, DISP_E_BADPARAMCOUNT);
    // A property get takes no arguments here.
    EXPECT_EQ(Get(probe(), L"Count", {Variant::Long(1)}).hr, DISP_E_BADPARAMCOUNT);
    // Join's first parameter is required, and Missing counts as left out.
    EXPECT_EQ(Method(probe(), L"Join", {Variant::Missing()}).hr, DISP_E_PARAMNOTOPTIONAL);

    // Text that reads as a number is a number; other text is not.
    ASSERT_EQ(Put(probe(), L"Count", Variant::Text(L"12")).hr, S_OK);
    EXPECT_EQ(V_I4(&Get(probe(), L"Count").value.Raw()), 12);
    auto mismatch = Put(probe(), L"Count", Variant::Text(L"twelve"));
    EXPECT_EQ(mismatch.hr, DISP_E_TYPEMISMATCH);
    // A put's one value is rgvarg[0], so argError is 0.
    EXPECT_EQ(mismatch.argError, 0u);
    // 1e20 is far beyond the int32 range.
    EXPECT_EQ(Put(probe(), L"Count", Variant::Double(1e20)).hr, DISP_E_OVERFLOW);
    EXPECT_EQ(V_I4(&Get(probe(), L"Count").value.Raw()), 12) << "a refused put must change nothing";

    // An object is not text (the probe has no argument-free default value),
    // and the third argument of three is rgvarg[0].
    auto third = Method(probe(), L"Join", {Variant::Text(L"P"), Variant::Text(L"Q"), Variant::Object(probe())});
    // argError indexes rgvarg, which is reversed: the third of three parameters is 0 and the first
    // is 2.
    EXPECT_EQ(third.hr, DISP_E_TYPEMISMATCH);
    EXPECT_EQ(third.argError, 0u);
    auto first = Method(probe(), L"Join", {Variant::Object(probe()), Variant::Text(L"Q"), Variant::Text(L"R")});
    EXPECT_EQ(first.argError, 2u);
    // Same reads an object, so a Long is a type mismatch.
    auto wrongObject = Method(probe(), L"Same", {Variant::Long(1)});
    EXPECT_EQ(wrongObject.hr, DISP_E_TYPEMISMATCH);
    EXPECT_EQ(wrongObject.argError, 0u);
}

TEST_F(DispatchTest, AcceptsTheIntegerAndBooleanFormsClientsSend) {
    // Quorvel's property puts send integers as VT_INT, and its argument
    // builder sends true as a VT_BOOL holding 1 rather than VARIANT_TRUE.
    Variant integer;
    V_VT(integer.Out()) = VT_INT;
    V_INT(integer.Out()) = 42;
    ASSERT_EQ(Put(probe(), L"Count", integer).hr, S_OK);
    EXPECT_EQ(V_I4(&Get(probe(), L"Count").value.Raw()), 42);

    Variant one;
    V_VT(one.Out()) = VT_BOOL;
    // 1 is not VARIANT_TRUE, yet it is read as true and comes back as VARIANT_TRUE. Long 0 reads
    // as false.
    V_BOOL(one.Out()) = 1;
    ASSERT_EQ(Put(probe(), L"Flag", one).hr, S_OK);
    EXPECT_EQ(V_BOOL(&Get(probe(), L"Flag").value.Raw()), VARIANT_TRUE);
    ASSERT_EQ(Put(probe(), L"Flag", Variant::Long(0)).hr, S_OK);
    EXPECT_EQ(V_BOOL(&Get(probe(), L"Flag").value.Raw()), VARIANT_FALSE);
}

TEST_F(DispatchTest, ResultsCarryTheirTags) {
    EXPECT_EQ(Get(probe(), L"Count").value.Type(), VT_I4);
    // The text "True" coerces to a boolean true.
    ASSERT_EQ(Put(probe(), L"Flag", Variant::Text(L"True")).hr, S_OK);
    auto flag = Get(probe(), L"Flag");
    ASSERT_EQ(flag.value.Type(), VT_BOOL);
    EXPECT_EQ(V_BOOL(&flag.value.Raw()), VARIANT_TRUE);

    // An object comes back as the same object, with a reference for the caller.
    auto same = Method(probe(), L"Same", {Variant::Object(probe())});
    ASSERT_EQ(same.value.Type(), VT_DISPATCH);
    EXPECT_EQ(V_DISPATCH(&same.value.Raw()), probe());
    probe()->AddRef();
    // AddRef and Release cancel out. The argument's temporary Variant has already released its
    // reference, leaving 2.
    EXPECT_EQ(probe()->Release(), 2u) << "the probe's own reference and the result's";
}

TEST_F(DispatchTest, PutsNeedTheirNamedValueAndKindsMustMatchTheMember) {
    // A put whose value is not named DISPID_PROPERTYPUT.
    Variant value = Variant::Long(5);
    // cNamedArgs is 0, so the value is not named DISPID_PROPERTYPUT.
    DISPPARAMS unnamed{const_cast<VARIANT*>(&value.Raw()), nullptr, 1, 0};
    EXPECT_EQ(probe()->Invoke(IdOf(probe(), L"Count"), IID_NULL, 0, DISPATCH_PROPERTYPUT, &unnamed, nullptr,
                              nullptr, nullptr),
              DISP_E_PARAMNOTOPTIONAL);
    // Any other named argument is unknown, and reported as the one at fault.
    DISPID otherName = 1;
    // Named id 1 is not a parameter Join knows, so it is refused and reported at index 0.
    DISPPARAMS named{const_cast<VARIANT*>(&value.Raw()), &otherName, 1, 1};
    UINT argError = ~0u;
    EXPECT_EQ(probe()->Invoke(IdOf(probe(), L"Join"), IID_NULL, 0, DISPATCH_METHOD, &named, nullptr, nullptr,
                              &argError),
              DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(argError, 0u);

    // A member with only a getter refuses puts.
    EXPECT_EQ(Put(probe(), L"ReadOnly", Variant::Long(1)).hr, DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Get(probe(), L"Fail").hr, DISP_E_MEMBERNOTFOUND) << "a method is not a property";
    EXPECT_EQ(Method(probe(), L"Count").hr, DISP_E_MEMBERNOTFOUND) << "a property is not a method";
    // DISPATCH_METHOD combined with DISPATCH_PROPERTYGET is accepted as a property read.
    EXPECT_EQ(Call(probe(), L"Count", DISPATCH_METHOD | DISPATCH_PROPERTYGET).hr, S_OK)
        << "callers may send both for a property read";
}

TEST_F(DispatchTest, HandlerFailuresBecomeExceptionsDescribedToTheCaller) {
    auto failed = Method(probe(), L"Fail");
    EXPECT_EQ(failed.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(failed.description, L"The workbook is locked");
    // The ReturnLong(1) that ran before the throw does not reach the caller.
    EXPECT_EQ(failed.value.Type(), VT_EMPTY);

    auto broken = Method(probe(), L"Throw", {Variant::Long(1)});
    EXPECT_EQ(broken.hr, DISP_E_EXCEPTION);
    EXPECT_NE(broken.description.find(L"broken invariant"), std::wstring::npos);
    EXPECT_EQ(Method(probe(), L"Throw", {Variant::Long(2)}).hr, E_OUTOFMEMORY);
    EXPECT_EQ(Method(probe(), L"Throw", {Variant::Long(3)}).hr, DISP_E_EXCEPTION);

    // Without an EXCEPINFO, a result variant or an error index.
    DISPPARAMS none{};
    // The description has nowhere to go, but the HRESULT is still DISP_E_EXCEPTION.
    EXPECT_EQ(probe()->Invoke(IdOf(probe(), L"Fail"), IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
              DISP_E_EXCEPTION);
}

TEST_F(DispatchTest, MalformedCallsAreRefusedRatherThanFollowed) {
    DISPID count = IdOf(probe(), L"Count");
    Variant result;
    // A null pDispParams is taken as no arguments.
    EXPECT_EQ(probe()->Invoke(count, IID_NULL, 0, DISPATCH_PROPERTYGET, nullptr, result.Out(), nullptr, nullptr),
              S_OK)
        << "no argument block means no arguments";

    // cArgs claims 2 but rgvarg is null.
    DISPPARAMS noArray{nullptr, nullptr, 2, 0};
    EXPECT_EQ(probe()->Invoke(count, IID_NULL, 0, DISPATCH_PROPERTYGET, &noArray, nullptr, nullptr, nullptr),
              E_INVALIDARG);
    Variant value = Variant::Long(1);
    // More named arguments (2) than arguments (1).
    DISPPARAMS tooManyNamed{const_cast<VARIANT*>(&value.Raw()), nullptr, 1, 2};
    EXPECT_EQ(probe()->Invoke(count, IID_NULL, 0, DISPATCH_PROPERTYPUT, &tooManyNamed, nullptr, nullptr, nullptr),
              E_INVALIDARG);

    Variant nullReference;
    V_VT(nullReference.Out()) = VT_BYREF | VT_BSTR;
    // A by-reference BSTR whose pointer is null is refused instead of being dereferenced.
    V_BSTRREF(nullReference.Out()) = nullptr;
    auto refused = Method(probe(), L"Join", {nullReference});
    EXPECT_EQ(refused.hr, DISP_E_TYPEMISMATCH);
    V_VT(nullReference.Out()) = VT_EMPTY;  // nothing for the variant to free

    LPOLESTR names[] = {const_cast<LPOLESTR>(L"Count")};
    // Both the ids output and the names array must be non-null.
    EXPECT_EQ(probe()->GetIDsOfNames(IID_NULL, names, 1, 0, nullptr), E_INVALIDARG);
    EXPECT_EQ(probe()->GetIDsOfNames(IID_NULL, nullptr, 1, 0, &count), E_INVALIDARG);
    // A null output pointer gives E_POINTER.
    EXPECT_EQ(probe()->QueryInterface(IID_IDispatch, nullptr), E_POINTER);
}

TEST(ServerLifetimeTest, TheLoopHearsWhenTheLastObjectOrLockGoes) {
    auto releasePosted = [] {
        MSG msg;
        return PeekMessageW(&msg, nullptr, ServerLifetime::kReleasedMessage, ServerLifetime::kReleasedMessage,
                            PM_REMOVE) != FALSE;
    };
    releasePosted();  // gives this thread its message queue
    // Sets this thread as the one that receives kReleasedMessage.
    ServerLifetime::EndLoopOf(GetCurrentThreadId());

    auto first = MakeObject<Probe>();
    auto second = MakeObject<Probe>();
    // IsHeld is true while any object is alive.
    EXPECT_TRUE(ServerLifetime::IsHeld());
    first.Reset();
    // One probe is still alive, so nothing is posted.
    EXPECT_FALSE(releasePosted());
    second.Reset();
    // The last object's release posts the message.
    EXPECT_TRUE(releasePosted());
    EXPECT_FALSE(ServerLifetime::IsHeld());

    // A client's lock keeps the server running with no object left.
    auto factory = ComRef<ApplicationFactory>::Adopt(new ApplicationFactory);
    // A lock counts like a live object.
    factory->LockServer(TRUE);
    // Creating and releasing a probe does not post while the lock holds the server.
    MakeObject<Probe>().Reset();
    EXPECT_FALSE(releasePosted());
    factory->LockServer(FALSE);
    EXPECT_TRUE(releasePosted());

    IUnknown* object = nullptr;
    // A non-null outer object is refused with CLASS_E_NOAGGREGATION, and the output pointer is set
    // to null.
    EXPECT_EQ(factory->CreateInstance(factory.Get(), IID_IDispatch, reinterpret_cast<void**>(&object)),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
    ServerLifetime::EndLoopOf(0);
}
