// The dispatch contract: how calls, arguments and results cross to the
// server, checked against a recording in-process object.
#include "automation/Arguments.h"
#include "automation/Dispatch.h"
#include "automation/DispatchClasses.h"
#include "automation/FakeDispatch.h"
#include "automation/Variant.h"
#include "automation/VariantText.h"

#include <gtest/gtest.h>

namespace {

// DispCall takes arguments in the member's parameter order and sends them reversed, as
// IDispatch::Invoke expects: {&p, &q, &r} arrives as slots r, q, p, so slot 0 holds the text. A
// method call carries no named arguments.
TEST(DispatchCall, ArgumentsArriveLastParameterFirst) {
    fake::Dispatch server;
    server.Accept(L"Move");
    const VARIANT p = MakeLongArg(1);
    const VARIANT q = MakeDoubleArg(2.5);
    CVariant r(TextToVariant(L"third"));

    ASSERT_TRUE(DispCall(&server, "Move", nullptr, {&p, &q, &r}));

    const fake::Call& call = *server.LastCall(L"Move");
    EXPECT_EQ(call.flags, DISPATCH_METHOD);
    // The locale DispCall passes is checked against a fixed value.
    EXPECT_EQ(call.locale, 0x40000000u);
    ASSERT_EQ(call.slots.size(), 3u);
    EXPECT_EQ(call.slots[0].Text(), L"third");
    EXPECT_EQ(call.slots[1].Value().dblVal, 2.5);
    EXPECT_EQ(call.slots[2].Value().lVal, 1);
    EXPECT_TRUE(call.named.empty());
}

// A property get with no arguments sends a null argument array rather than an empty one, which
// hasArgArray records from rgvarg.
TEST(DispatchCall, NoArgumentsSendNoArray) {
    fake::Dispatch server;
    server.Answer(L"Count", MakeLongArg(4));
    CVariant result;
    ASSERT_TRUE(DispGet(&server, "Count", &result));

    const fake::Call& call = *server.LastCall(L"Count");
    EXPECT_EQ(call.flags, DISPATCH_PROPERTYGET);
    EXPECT_FALSE(call.hasArgArray);
    EXPECT_TRUE(call.slots.empty());
}

// A put passes its single value together with the one named DISPID DISPID_PROPERTYPUT, as
// IDispatch requires of a property put.
TEST(DispatchCall, PutNamesItsOneValueAsThePropertyPutArgument) {
    fake::Dispatch server;
    server.Accept(L"Visible");
    const VARIANT value = MakeVariantBoolArg(true);
    ASSERT_TRUE(DispPut(&server, "Visible", {&value}));

    const fake::Call& call = *server.LastCall(L"Visible");
    EXPECT_EQ(call.flags, DISPATCH_PROPERTYPUT);
    EXPECT_EQ(call.named, std::vector<DISPID>{DISPID_PROPERTYPUT});
    ASSERT_EQ(call.slots.size(), 1u);
    // The flag arrives as VARIANT_TRUE, the all-ones boolean of VT_BOOL, not as 1.
    EXPECT_EQ(call.slots[0].Value().boolVal, VARIANT_TRUE);
}

// Each failure comes back as a return value: E_FAIL for a null object, false for a member whose
// handler fails, and false for a name the server does not know.
TEST(DispatchCall, FailuresAreResults) {
    fake::Dispatch server;
    server.Fail(L"Broken");
    EXPECT_EQ(InvokeByName(DISPATCH_METHOD, nullptr, nullptr, "Anything", nullptr), E_FAIL);
    EXPECT_FALSE(DispCall(&server, "Broken", nullptr));
    EXPECT_FALSE(DispCall(&server, "Unknown", nullptr));
}

// Typed gets convert the answer to the reader's type where they can, so 3 read as a double gives
// 3.0, and on failure they leave the output as it was, so 77 stays 77.
TEST(TypedGets, ReadTheirTypeAndLeaveOutputsAloneOnFailure) {
    fake::Dispatch server;
    server.Answer(L"Build", MakeLongArg(6425));
    server.Answer(L"Visible", MakeBoolArg(true));  // any non-zero boolean is true
    server.Answer(L"Width", MakeLongArg(3));       // a whole number where a double is read
    server.Fail(L"Broken");

    long build = 0;
    bool visible = false;
    double width = 0;
    EXPECT_TRUE(DispGetLong(&server, "Build", build));
    EXPECT_EQ(build, 6425);
    EXPECT_TRUE(DispGetBool(&server, "Visible", visible));
    EXPECT_TRUE(visible);
    EXPECT_TRUE(DispGetDouble(&server, "Width", width));
    EXPECT_EQ(width, 3.0);

    long untouched = 77;
    EXPECT_FALSE(DispGetLong(&server, "Broken", untouched));
    EXPECT_EQ(untouched, 77);
}

// DispGetString fails on a VT_I4 answer and keeps the old text, while reading the same answer as a
// variant and passing it to VariantToText turns 42 into the text 42.
TEST(TypedGets, StringGetAcceptsOnlyTextWhileVariantToTextConverts) {
    fake::Dispatch server;
    server.Answer(L"Value", MakeLongArg(42));
    std::wstring text = L"kept";
    EXPECT_FALSE(DispGetString(&server, "Value", text));
    EXPECT_EQ(text, L"kept");

    CVariant result;
    ASSERT_TRUE(DispGet(&server, "Value", &result));
    VariantToText(result, text);
    EXPECT_EQ(text, L"42");
}

// DispGetObject returns the answered object with the one reference ObjectVariant added, so the
// child counts one foreign reference until the test releases it; a VT_I4 answer gives nullptr.
TEST(ObjectGets, HandOverOneReferenceAndRefuseNonObjects) {
    fake::Dispatch server, child;
    server.AnswerObject(L"Workbooks", child);
    server.Answer(L"Count", MakeLongArg(12345));

    IDispatch* object = DispGetObject(&server, "Workbooks");
    EXPECT_EQ(object, &child);
    EXPECT_EQ(child.ForeignReferences(), 1);
    // Hands that reference back, leaving the child with its creator's reference alone.
    object->Release();
    EXPECT_EQ(DispGetObject(&server, "Count"), nullptr);
}

// Each check starts from the text stale, so an empty result proves VariantToText overwrote it
// rather than leaving it.
TEST(VariantToText, GivesTheTextOfEachTag) {
    const auto text = [](const VARIANT& value) {
        std::wstring result = L"stale";
        VariantToText(value, result);
        return result;
    };
    // A non-ASCII character checks that wide text passes through unchanged.
    CVariant bstr(TextToVariant(L"caf\u00e9"));
    VARIANT null;
    VariantInit(&null);
    EXPECT_EQ(text(null), L"");
    EXPECT_EQ(text(bstr), L"caf\u00e9");
    EXPECT_EQ(text(MakeVariantBoolArg(true)), L"true");
    EXPECT_EQ(text(MakeBoolArg(false)), L"false");
    EXPECT_EQ(text(MakeLongArg(-17)), L"-17");
    EXPECT_EQ(text(MakeDoubleArg(2.5)), L"2.5");
    null.vt = VT_NULL;  // cannot become text
    EXPECT_EQ(text(null), L"");
}

// MakeIntMatrix(3, 2, ...) fills three rows of two columns row by row: row 1 holds 1 and 2, row 2
// holds 3 and 4. Bounds run from 1 in both dimensions, and each element is a VT_I4 inside a
// VARIANT array.
TEST(MakeIntMatrix, FillsRowByRowWithBoundsFromOne) {
    const int values[] = {1, 2, 3, 4, 5, 6};
    CVariant matrix;
    ASSERT_TRUE(MakeIntMatrix(3, 2, values, matrix));
    ASSERT_EQ(matrix.vt, VT_ARRAY | VT_VARIANT);
    LONG lower = 0, rows = 0, columns = 0;
    SafeArrayGetLBound(matrix.parray, 1, &lower);
    SafeArrayGetUBound(matrix.parray, 1, &rows);
    SafeArrayGetUBound(matrix.parray, 2, &columns);
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(columns, 2);
    // Row 2, column 1 of a row-by-row fill of 1 to 6 over two columns holds 3.
    LONG secondRowFirstColumn[2] = {2, 1};
    CVariant element;
    ASSERT_HRESULT_SUCCEEDED(SafeArrayGetElement(matrix.parray, secondRowFirstColumn, &element));
    EXPECT_EQ(element.vt, VT_I4);
    EXPECT_EQ(element.lVal, 3);

    CVariant refused;
    EXPECT_FALSE(MakeIntMatrix(3, 3, values, refused));  // too few values
}

// DISPIDs are cached per class name within a scope. first and second share the class Range in one
// application, so only whichever is called first asks GetIDsOfNames, while other, in another
// scope, asks again. The fake numbers members the same on every object, so the cached DISPID works
// on second.
TEST(DispatchCall, AMemberIsLookedUpOncePerClassOfAnApplicationAndFailuresAreRecorded) {
    fake::Dispatch first, second, other, lacking;
    for (fake::Dispatch* object : {&first, &second, &other}) object->Accept(L"Replace");
    lacking.Accept(L"Other");
    // A scope is identified only by an address, so two ints give two distinct scopes.
    int application = 0, anotherApplication = 0;  // scopes
    NameDispatchClass(&first, &application, "Range");
    NameDispatchClass(&second, &application, "Range");
    NameDispatchClass(&lacking, &application, "Range");
    NameDispatchClass(&other, &anotherApplication, "Range");

    EXPECT_TRUE(DispCall(&first, "Replace", nullptr));
    EXPECT_TRUE(DispCall(&second, "Replace", nullptr));
    EXPECT_TRUE(DispCall(&other, "Replace", nullptr));
    EXPECT_EQ(first.LookUpCount() + second.LookUpCount(), 1);
    EXPECT_EQ(second.CallCount(L"Replace"), 1);
    EXPECT_EQ(other.LookUpCount(), 1);  // another application may number it otherwise

    // An object of the class that lacks the member after all is asked itself.
    EXPECT_FALSE(DispCall(&lacking, "Replace", nullptr));
    // The one lookup on lacking answers DISP_E_UNKNOWNNAME, since it has no Replace handler. That
    // result is the failure recorded, and an unknown name does not mark the server as lost.
    EXPECT_EQ(lacking.LookUpCount(), 1);
    EXPECT_EQ(LastDispatchFailure().Member, "Replace");
    EXPECT_EQ(LastDispatchFailure().Result, DISP_E_UNKNOWNNAME);
    EXPECT_FALSE(WasServerLost());

    // Removes the class names and scopes registered here before these stack objects and ints go
    // out of scope.
    for (fake::Dispatch* object : {&first, &second, &other, &lacking}) ForgetDispatchClass(object);
    ForgetDispatchScope(&application);
    ForgetDispatchScope(&anotherApplication);
}

}  // namespace
