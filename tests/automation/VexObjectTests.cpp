// The wrapper registry and lifetime: who owns which wrapper, and that every
// reference a wrapper takes over is released exactly once.
#include "automation/FakeDispatch.h"
#include "automation/VexAccessor.h"
#include "automation/VexObject.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class CTestWrapper : public CVexObject {
public:
    using CVexObject::CVexObject;
};

class COtherWrapper : public CVexObject {
public:
    using CVexObject::CVexObject;
};

// A reference handed over to a wrapper, as a server call hands it.
IDispatch* NewReference(fake::Dispatch& object) {
    object.AddRef();
    return &object;
}

class VexObjectTest : public ::testing::Test {
protected:
    fake::Dispatch rootObject, first, second;
    CTestWrapper root{nullptr, NewReference(rootObject)};
};

TEST_F(VexObjectTest, AccessorRegistersOnceAndReturnsTheSameWrapper) {
    CTestWrapper* child = WrapChild<CTestWrapper>(&root, NewReference(first));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(root.FindChild(&first), child);
    EXPECT_EQ(WrapChild<CTestWrapper>(&root, NewReference(first)), child);
    EXPECT_EQ(first.ForeignReferences(), 1);  // the second reference went back
}

TEST_F(VexObjectTest, AttachingTheHeldReferenceChangesNothing) {
    auto* child = new CTestWrapper(&root, NewReference(first));
    EXPECT_FALSE(child->Attach(&first));
    EXPECT_EQ(root.FindChild(&first), child);
    EXPECT_EQ(first.ForeignReferences(), 1);

    EXPECT_TRUE(child->Attach(NewReference(second)));
    EXPECT_EQ(root.FindChild(&first), nullptr);
    EXPECT_EQ(root.FindChild(&second), child);
    EXPECT_EQ(first.ForeignReferences(), 0);
}

TEST_F(VexObjectTest, SecondWrapperOfAnotherClassIsNotRegistered) {
    auto* registered = new CTestWrapper(&root, NewReference(first));
    COtherWrapper* other = WrapChild<COtherWrapper>(&root, NewReference(first));
    EXPECT_NE(static_cast<CVexObject*>(other), registered);
    EXPECT_EQ(root.FindChild(&first), registered);

    // Deleting the unregistered one leaves the first one registered and owned.
    delete other;
    EXPECT_EQ(root.FindChild(&first), registered);
    root.DeleteChildren();
    EXPECT_EQ(first.ForeignReferences(), 0);
}

TEST_F(VexObjectTest, ChildDeletedEarlyLeavesItsPlaceToTheNextWrapperOfItsObject) {
    // A server may hand out a new object at the address of a released one.
    delete new CTestWrapper(&root, NewReference(first));
    EXPECT_EQ(root.FindChild(&first), nullptr);
    EXPECT_EQ(first.ForeignReferences(), 0);

    auto* successor = new CTestWrapper(&root, NewReference(first));
    EXPECT_EQ(root.FindChild(&first), successor);
    root.DeleteChildren();
    EXPECT_EQ(first.ForeignReferences(), 0);
}

TEST(VexObject, DeletingAParentReleasesInnermostFirstEachOnce) {
    fake::ReleaseLog releases;
    fake::Dispatch rootObject(L"root", &releases), child(L"child", &releases),
        grandchild(L"grandchild", &releases), sibling(L"sibling", &releases);
    auto* root = new CTestWrapper(nullptr, NewReference(rootObject));
    auto* childWrapper = new CTestWrapper(root, NewReference(child));
    new CTestWrapper(childWrapper, NewReference(grandchild));
    new COtherWrapper(root, NewReference(sibling));

    delete root;

    ASSERT_EQ(releases.size(), 4u);
    const auto at = [&](const wchar_t* label) { return std::find(releases.begin(), releases.end(), label); };
    EXPECT_LT(at(L"grandchild"), at(L"child"));
    EXPECT_EQ(releases.back(), L"root");
}

}  // namespace
