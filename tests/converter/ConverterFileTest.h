// The frame of the tests of one file's import or export: one spreadsheet
// application for the suite, and for each test a fresh scratch folder named
// after the suite, with an empty "out" folder in it.
#pragma once
#include "automation/VexApplication.h"

#include <gtest/gtest.h>

#include <string>

class ConverterFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static inline CVexApplication* application_ = nullptr;
    std::wstring folder_, out_;
};
