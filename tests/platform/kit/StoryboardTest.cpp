// Storyboards and nibs: factories by name, with clear errors for what is not there.
#include "platform/core/Diagnostics.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/Nib.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/ViewController.h"

#include <gtest/gtest.h>

#include <QLabel>

using namespace ornivel;

namespace {

// An empty subclass that gives the tests a class of their own to ask for. Q_OBJECT is what lets
// qobject_cast tell it from other controllers, and since the class is declared in a .cpp file, the
// moc output has to be included at the end.
class ResultScreen : public ViewController {
    Q_OBJECT
};

// Registers a few factories for one test and removes them afterwards.
class StoryboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // setSink hands back the sink it replaces. The new one captures this fixture, so it must
        // be gone before the fixture is destroyed; TearDown sees to that by putting the old one
        // back.
        m_previous = Diagnostics::setSink([this](const QString& line) { lines << line; });
        Storyboard::registerFactory("Result", "ResultBaseViewController", [] { return std::make_shared<ResultScreen>(); });
        // The root screen is made inside the lambda as well, so two navigation controllers do not
        // share one.
        Storyboard::registerFactory("Result", "ResultNav", [] { return std::make_shared<NavigationController>(std::make_shared<ResultScreen>()); });
        // The initial controller is named by its identifier, so instantiateInitial comes out at
        // the ResultNav factory.
        Storyboard::registerInitial("Result", "ResultNav");
    }
    void TearDown() override
    {
        Storyboard::unregisterFactory("Result", "ResultBaseViewController");
        Storyboard::unregisterFactory("Result", "ResultNav");
        Diagnostics::setSink(m_previous);
    }
    QStringList lines;

private:
    Diagnostics::Sink m_previous;
};

} // namespace

TEST_F(StoryboardTest, InstantiateMakesANewControllerEachTime)
{
    const Storyboard result("Result");
    auto first = result.instantiate<ResultScreen>("ResultBaseViewController");
    auto second = result.instantiate<ResultScreen>("ResultBaseViewController");
    ASSERT_TRUE(first && second);
    // Comparing shared pointers compares addresses, so this shows two objects and not just two
    // handles to one.
    EXPECT_NE(first, second);
    auto nav = result.instantiateInitial<NavigationController>();
    ASSERT_TRUE(nav);
    EXPECT_TRUE(qobject_cast<ResultScreen*>(nav->topViewController()));
    EXPECT_TRUE(lines.isEmpty());
}

TEST_F(StoryboardTest, WhatIsNotThereIsNullAndADiagnosticsLine)
{
    EXPECT_EQ(Storyboard("Result").instantiate("Missing"), nullptr);
    EXPECT_EQ(Storyboard("Nowhere").instantiate("ResultBaseViewController"), nullptr);
    // Here both the storyboard and the identifier exist; only the requested class differs from the
    // ResultScreen that the factory makes.
    EXPECT_EQ(Storyboard("Result").instantiate<NavigationController>("ResultBaseViewController"), nullptr) << "wrong class";
    EXPECT_EQ(Storyboard("Nowhere").instantiateInitial(), nullptr);
    // Four failed lookups leave one line each, in call order. The check is fatal because the lines
    // below are read by index.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "From Func instantiateViewController(withIdentifier:): Storyboard \"Result\" has no view controller with identifier \"Missing\"");
    EXPECT_TRUE(lines[1].contains("No storyboard named \"Nowhere\""));
    EXPECT_TRUE(lines[2].contains("not of the expected class"));
}

TEST_F(StoryboardTest, NibsBuildTheirViewForAnOwner)
{
    Nib::registerFactory("ThemeView", [](QWidget* owner) {
        auto* label = new QLabel("System", owner);
        label->setObjectName("nameLabel");
        return label;
    });
    QWidget owner;
    QWidget* view = Nib("ThemeView").instantiate(&owner);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->parentWidget(), &owner);
    EXPECT_EQ(owner.findChild<QLabel*>("nameLabel"), view);
    EXPECT_EQ(Nib("NoSuchNib").instantiate(&owner), nullptr);
    // value(0) yields an empty string when nothing was logged, so a missing line fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(lines.value(0), "From Func loadNibNamed(_:owner:): No nib named \"NoSuchNib\"");
    Nib::unregisterFactory("ThemeView");
}

#include "StoryboardTest.moc"
