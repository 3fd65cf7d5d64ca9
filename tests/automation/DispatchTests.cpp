// The dispatch contract: how calls, arguments and results cross to the
// server, checked against a recording in-process object.
#include "automation/Arguments.h"
#include "automation/Dispatch.h"
#include "automation/FakeDispatch.h"
#include "automation/Variant.h"
#include "automation/VariantText.h"

#include <gtest/gtest.h>

namespace {

TEST(DispatchCall, ArgumentsArriveLastParameterFirst) {
    fake::Dispatch server;
    server.Accept(L"Move");
    const VARIANT p = MakeLongArg(1);
    const VARIANT q = MakeDoubleArg(2.5);
    CVariant r(TextToVariant(L"third"));

    ASSERT_TRUE(DispCall(&server, "Move", nullptr, {&p, &q, &r}));

    const fake::Call& call = *server.LastCall(L"Move");
    EXPECT_EQ(call.flags, DISPATCH_METHOD);
    EXPECT_EQ(call.locale, 0x40000000u);
    ASSERT_EQ(call.slots.size(), 3u);
    EXPECT_EQ(call.slots[0].Text(), L"third");
    EXPECT_EQ(call.slots[1].Value().dblVal, 2.5);
    EXPECT_EQ(call.slots[2].Value().lVal, 1);
    EXPECT_TRUE(call.named.empty());
}

TEST(DispatchCall, NoArgumentsSendNoArray) {
    fake::Dispatch server;
    server.AnswerLong(L"Count", 4);
    CVariant result;

    ASSERT_TRUE(DispGet(&server, "Count", &result));

    const fake::Call& call = *server.LastCall(L"Count");
    EXPECT_EQ(call.flags, DISPATCH_PROPERTYGET);
    EXPECT_FALSE(call.hasArgArray);
    EXPECT_TRUE(call.slots.empty());
    EXPECT_EQ(result.vt, VT_I4);
}

TEST(DispatchCall, PutNamesItsOneValueAsThePropertyPutArgument) {
    fake::Dispatch server;
    server.Accept(L"Visible");
    const VARIANT value = MakeVariantBoolArg(true);

    ASSERT_TRUE(DispPut(&server, "Visible", {&value}));

    const fake::Call& call = *server.LastCall(L"Visible");
    EXPECT_EQ(call.flags, DISPATCH_PROPERTYPUT);
    ASSERT_EQ(call.named.size(), 1u);
    EXPECT_EQ(call.named[0], DISPID_PROPERTYPUT);
    ASSERT_EQ(call.slots.size(), 1u);
    EXPECT_EQ(call.slots[0].Type(), VT_BOOL);
    EXPECT_EQ(call.slots[0].Value().boolVal, VARIANT_TRUE);
}

TEST(DispatchCall, FailuresAreResults) {
    fake::Dispatch server;
    server.Fail(L"Broken");
    EXPECT_EQ(InvokeByName(DISPATCH_METHOD, nullptr, nullptr, "Anything", nullptr), E_FAIL);
    EXPECT_FALSE(DispCall(&server, "Broken", nullptr));
    EXPECT_FALSE(DispCall(&server, "Unknown", nullptr));
    EXPECT_EQ(server.CallCount(L"Unknown"), 0);
}

TEST(TypedGets, ReadTheirTypeAndLeaveOutputsAloneOnFailure) {
    fake::Dispatch server;
    server.AnswerLong(L"Build", 6425);
    server.AnswerBool(L"Visible", true);
    server.AnswerText(L"Name", L"Sheet1");
    server.AnswerLong(L"Width", 3);  // a number where a double is read
    server.Fail(L"Broken");

    long build = 0;
    bool visible = false;
    std::wstring name;
    double width = 0;
    short small = 0;
    EXPECT_TRUE(DispGetLong(&server, "Build", build));
    EXPECT_EQ(build, 6425);
    EXPECT_TRUE(DispGetBool(&server, "Visible", visible));
    EXPECT_TRUE(visible);
    EXPECT_TRUE(DispGetString(&server, "Name", name));
    EXPECT_EQ(name, L"Sheet1");
    EXPECT_TRUE(DispGetDouble(&server, "Width", width));
    EXPECT_EQ(width, 3.0);
    EXPECT_TRUE(DispGetShort(&server, "Width", small));
    EXPECT_EQ(small, 3);

    long untouched = 77;
    std::wstring text = L"kept";
    EXPECT_FALSE(DispGetLong(&server, "Broken", untouched));
    EXPECT_EQ(untouched, 77);
    EXPECT_FALSE(DispGetString(&server, "Broken", text));
    EXPECT_EQ(text, L"kept");
}

TEST(TypedGets, StringGetAcceptsOnlyTextWhileVariantToTextConverts) {
    fake::Dispatch server;
    server.AnswerLong(L"Value", 42);
    std::wstring text = L"kept";
    EXPECT_FALSE(DispGetString(&server, "Value", text));
    EXPECT_EQ(text, L"kept");

    CVariant result;
    ASSERT_TRUE(DispGet(&server, "Value", &result));
    VariantToText(result, text);
    EXPECT_EQ(text, L"42");
}

TEST(ObjectGets, HandOverOneReferenceAndRefuseNonObjects) {
    fake::Dispatch server, child;
    server.AnswerObject(L"Workbooks", child);
    server.AnswerLong(L"Count", 12345);

    IDispatch* object = DispGetObject(&server, "Workbooks");
    EXPECT_EQ(object, &child);
    EXPECT_EQ(child.ForeignReferences(), 1);
    object->Release();

    EXPECT_EQ(DispGetObject(&server, "Count"), nullptr);
    EXPECT_EQ(DispGetObject(&server, "Missing"), nullptr);
}

TEST(VariantToText, GivesTheTextOfEachTag) {
    std::wstring text = L"stale";
    VARIANT empty;
    VariantInit(&empty);
    VariantToText(empty, text);
    EXPECT_EQ(text, L"");

    CVariant bstr(TextToVariant(L"caf\u00e9"));
    VariantToText(bstr, text);
    EXPECT_EQ(text, L"caf\u00e9");

    VariantToText(MakeVariantBoolArg(true), text);
    EXPECT_EQ(text, L"true");
    VariantToText(MakeBoolArg(true), text);  // any non-zero boolean
    EXPECT_EQ(text, L"true");
    VariantToText(MakeVariantBoolArg(false), text);
    EXPECT_EQ(text, L"false");

    VariantToText(MakeLongArg(-17), text);
    EXPECT_EQ(text, L"-17");
    VariantToText(MakeDoubleArg(2.5), text);
    EXPECT_EQ(text, L"2.5");

    VARIANT error;
    VariantInit(&error);
    error.vt = VT_NULL;  // cannot become text
    text = L"stale";
    EXPECT_TRUE(VariantToText(error, text));
    EXPECT_EQ(text, L"");
}

TEST(ArgumentBuilders, CarryTheirTagsAndValues) {
    EXPECT_EQ(MakeBoolArg(true).boolVal, 1);
    EXPECT_EQ(MakeVariantBoolArg(true).boolVal, VARIANT_TRUE);
    EXPECT_EQ(MakeIntArg(7).vt, VT_INT);
    EXPECT_EQ(MakeLongArg(7).vt, VT_I4);
    EXPECT_EQ(TextToVariant(nullptr).vt, VT_EMPTY);
}

TEST(MakeIntMatrix, FillsRowsFromOneAndRefusesShortInput) {
    const int values[] = {1, 2, 3, 4, 5, 6};
    CVariant matrix;
    ASSERT_TRUE(MakeIntMatrix(3, 2, values, matrix));
    ASSERT_EQ(matrix.vt, VT_ARRAY | VT_VARIANT);
    LONG lower = 0, upper = 0;
    SafeArrayGetLBound(matrix.parray, 1, &lower);
    SafeArrayGetUBound(matrix.parray, 1, &upper);
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 3);
    SafeArrayGetUBound(matrix.parray, 2, &upper);
    EXPECT_EQ(upper, 2);
    LONG index[2] = {2, 1};  // second row, first column
    CVariant element;
    ASSERT_HRESULT_SUCCEEDED(SafeArrayGetElement(matrix.parray, index, &element));
    EXPECT_EQ(element.vt, VT_I4);
    EXPECT_EQ(element.lVal, 3);

    CVariant refused;
    EXPECT_FALSE(MakeIntMatrix(3, 3, values, refused));
    EXPECT_EQ(refused.vt, VT_EMPTY);
}

}  // namespace
