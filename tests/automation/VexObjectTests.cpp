// The wrapper registry and lifetime: who owns which wrapper, and that every
// reference a wrapper takes over is released exactly once.
#include "automation/FakeDispatch.h"
#include "automation/VexAccessor.h"
#include "automation/VexObject.h"

#include <gtest/gtest.h>

namespace {

class CTestWrapper : public CVexObject {
public:
    using CVexObject::CVexObject;
};

class COtherWrapper : public CVexObject {
public:
    using CVexObject::CVexObject;
};

// A reference handed to a wrapper, as a server call would hand it over.
IDispatch* NewReference(fake::Dispatch& object) {
    object.AddRef();
    return &object;
}

TEST(VexObject, ChildRegistersWithItsParentAtConstruction) {
    fake::Dispatch rootObject, childObject;
    {
        CTestWrapper root(nullptr, NewReference(rootObject));
        auto* child = new CTestWrapper(&root, NewReference(childObject));
        EXPECT_EQ(root.FindChild(&childObject), child);
        EXPECT_EQ(child->GetParent(), &root);
        EXPECT_TRUE(child->IsValid());
    }
    EXPECT_EQ(rootObject.ForeignReferences(), 0);
    EXPECT_EQ(childObject.ForeignReferences(), 0);
}

TEST(VexObject, AttachingTheHeldReferenceChangesNothing) {
    fake::Dispatch rootObject, childObject;
    CTestWrapper root(nullptr, NewReference(rootObject));
    auto* child = new CTestWrapper(&root, NewReference(childObject));

    EXPECT_FALSE(child->Attach(&childObject));
    EXPECT_EQ(root.FindChild(&childObject), child);
    EXPECT_EQ(childObject.ForeignReferences(), 1);
}

TEST(VexObject, AttachingAnotherReferenceMovesTheRegistration) {
    fake::Dispatch rootObject, first, second;
    CTestWrapper root(nullptr, NewReference(rootObject));
    auto* child = new CTestWrapper(&root, NewReference(first));

    EXPECT_TRUE(child->Attach(NewReference(second)));
    EXPECT_EQ(root.FindChild(&first), nullptr);
    EXPECT_EQ(root.FindChild(&second), child);
    EXPECT_EQ(first.ForeignReferences(), 0);
}

TEST(VexObject, SecondWrapperOfAnotherClassIsNotRegistered) {
    fake::Dispatch rootObject, shared;
    {
        CTestWrapper root(nullptr, NewReference(rootObject));
        auto* first = new CTestWrapper(&root, NewReference(shared));
        auto* second = new COtherWrapper(&root, NewReference(shared));
        EXPECT_EQ(root.FindChild(&shared), first);
        EXPECT_FALSE(root.AddChild(second));

        // Deleting the unregistered one leaves the first one owned.
        delete second;
        EXPECT_EQ(root.FindChild(&shared), first);
        EXPECT_EQ(shared.ForeignReferences(), 1);
    }
    EXPECT_EQ(shared.ForeignReferences(), 0);
}

TEST(VexObject, AccessorReturnsTheRegisteredWrapperOfItsClass) {
    fake::Dispatch rootObject, object;
    CTestWrapper root(nullptr, NewReference(rootObject));

    CTestWrapper* first = WrapChild<CTestWrapper>(&root, NewReference(object));
    CTestWrapper* again = WrapChild<CTestWrapper>(&root, NewReference(object));
    EXPECT_EQ(first, again);
    EXPECT_EQ(object.ForeignReferences(), 1);  // the second reference went back

    EXPECT_EQ(WrapChild<CTestWrapper>(&root, nullptr), nullptr);
    COtherWrapper* other = WrapChild<COtherWrapper>(&root, NewReference(object));
    EXPECT_NE(static_cast<CVexObject*>(other), first);
    delete other;
}

TEST(VexObject, DeletedChildsPlaceIsTakenByTheNextWrapperOfItsObject) {
    // A server may hand out a new object at the address of a released one.
    fake::Dispatch rootObject, object;
    {
        CTestWrapper root(nullptr, NewReference(rootObject));
        delete new CTestWrapper(&root, NewReference(object));
        EXPECT_EQ(root.FindChild(&object), nullptr);

        auto* successor = new CTestWrapper(&root, NewReference(object));
        EXPECT_EQ(root.FindChild(&object), successor);
    }
    EXPECT_EQ(object.ForeignReferences(), 0);  // the root deleted the successor
}

TEST(VexObject, DeletingAParentReleasesInnermostFirstEachOnce) {
    fake::ReleaseLog releases;
    fake::Dispatch rootObject(L"root", &releases), childObject(L"child", &releases),
        grandchildObject(L"grandchild", &releases), siblingObject(L"sibling", &releases);
    auto* root = new CTestWrapper(nullptr, NewReference(rootObject));
    auto* child = new CTestWrapper(root, NewReference(childObject));
    new CTestWrapper(child, NewReference(grandchildObject));
    new CTestWrapper(root, NewReference(siblingObject));

    delete root;

    ASSERT_EQ(releases.size(), 4u);
    auto position = [&](const wchar_t* label) { return std::find(releases.begin(), releases.end(), label); };
    EXPECT_LT(position(L"grandchild"), position(L"child"));
    EXPECT_EQ(releases.back(), L"root");
    for (auto* object : {&rootObject, &childObject, &grandchildObject, &siblingObject})
        EXPECT_EQ(object->ForeignReferences(), 0);
}

TEST(VexObject, EarlyDeletedChildLeavesItsParent) {
    fake::Dispatch rootObject, childObject;
    CTestWrapper root(nullptr, NewReference(rootObject));
    delete new CTestWrapper(&root, NewReference(childObject));
    EXPECT_EQ(root.FindChild(&childObject), nullptr);
    EXPECT_EQ(childObject.ForeignReferences(), 0);
    root.DeleteChildren();  // must not touch the deleted child again
}

TEST(VexObject, PropertiesGoToItsOwnObject) {
    fake::Dispatch object;
    object.AnswerText(L"Name", L"Data");
    object.Accept(L"Zoom");
    object.Accept(L"Bold");
    CTestWrapper wrapper(nullptr, NewReference(object));

    std::wstring name;
    EXPECT_TRUE(wrapper.GetName(name));
    EXPECT_EQ(name, L"Data");
    EXPECT_TRUE(wrapper.PutIntProperty("Zoom", 80));
    EXPECT_EQ(object.LastCall(L"Zoom")->slots[0].Type(), VT_INT);
    EXPECT_TRUE(wrapper.PutBoolProperty("Bold", true));
    EXPECT_EQ(object.LastCall(L"Bold")->slots[0].Value().boolVal, VARIANT_TRUE);
    EXPECT_STREQ(wrapper.GetClassName(), L"CVexObject");

    CTestWrapper invalid(nullptr, nullptr);
    EXPECT_FALSE(invalid.IsValid());
    EXPECT_FALSE(invalid.GetName(name));
}

}  // namespace
