#pragma once

#include "app/ExceptionReport.h"
#include "components/core/Application.h"
#include "components/core/LibraryObjects.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit3.h"
#include "tests/support/ShowForm.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

// The program as it starts: the screen and application objects, the three forms built from
// their definitions, and the main dialog shown and active. Exception reports are collected
// instead of shown.
class ProgramFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ExceptionReport::Install();
        ExceptionReport::SetPresenter([this](const ExceptionReport::Box& box) { reports.push_back(box); });
        m_libraryObjects.emplace(QStringLiteral("/usr/bin/aligndemo"));
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        Application->CreateForm(Form3);
        ASSERT_TRUE(ShowAndActivate(*Form1));
    }

    void TearDown() override
    {
        // A test that expects a report takes it out of the list.
        EXPECT_TRUE(reports.empty()) << reports.front().text.toStdString();
        m_libraryObjects.reset();
        ExceptionReport::SetPresenter(nullptr);
    }

    std::vector<ExceptionReport::Box> reports;

private:
    std::optional<LibraryObjects> m_libraryObjects;
};
