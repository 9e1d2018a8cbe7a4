// A change of theme while the home's prompt box holds a refused prompt: its plain and its marked
// words are drawn in the new theme's colours at once, light to dark and back, without a click.
#include "app/theme/AppThemeViewController.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "platform/kit/base/UserInterfaceStyle.h"
#include "tests/app/roads/SideMenuSheets.h"
#include "tests/support/Screenshots.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/style/UIColor.h"

#include <QImage>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Checks colours by counting pixels in a screenshot of the window. The prompt is typed and refused
// once, then stays untouched while the theme is changed through the side menu, so the new colours
// can only come from the box redrawing itself. Each round chooses a theme, waits until its sheet
// is gone, and then counts the plain and the marked colour inside the text area.
class ThemeRoad : public SideMenuRoad {
protected:
    // The theme chosen on the side menu's theme sheet, which is then closed.
    bool chooseTheme(const QString& card, UserInterfaceStyle style)
    {
        auto* themes = dynamic_cast<AppThemeViewController*>(openFromSideMenu(QStringLiteral("appThemeView")));
        // Waits until the sheet has finished coming in, so that the card is tapped where it comes
        // to rest.
        if (!themes || !waitFor([&] { return themes->view()->isVisible() && !themes->isBeingPresented(); })) return false;
        if (!KitDriver::tap(themes->view(), card)) return false;
        if (!waitFor([&] { return window().overrideUserInterfaceStyle() == style; })) return false;
        // The theme is applied by the tap on the card; cancel only closes the sheet and the choice
        // stands.
        if (!KitDriver::tap(themes->view(), QStringLiteral("cancelButton"))) return false;
        // A sheet still on top could cover the box in the screenshot that follows.
        return waitFor([&] { return !dynamic_cast<AppThemeViewController*>(topMost()); });
    }

    // How many pixels of the text drawn in the box are this colour (within a little for smoothing).
    int pixelsOf(PromptCustomTextView* box, const QColor& colour)
    {
        const QImage shot = KitDriver::screenshot(&window());
        QWidget* text = box->promptTextView()->viewport();
        // The text area in window coordinates, used directly as pixel positions in the shot, which
        // therefore needs one pixel per widget unit.
        const QRect area(text->mapTo(&window(), QPoint(0, 0)), text->size());
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor p = shot.pixelColor(x, y);
                // The three channel differences are added up: 10, 6 and 2 make 18 and count, while
                // 20 in each makes 60 and does not.
                if (std::abs(p.red() - colour.red()) + std::abs(p.green() - colour.green()) + std::abs(p.blue() - colour.blue()) <= 30)
                    ++count;
            }
        return count;
    }
};

} // namespace

TEST_F(ThemeRoad, AShownPromptAndItsMarkedWordsTakeTheNewThemesColoursAtOnce)
{
    auto* home = dynamic_cast<TextToImageBaseViewController*>(topMost());
    ASSERT_TRUE(home) << screens().toStdString();
    TTISingleViewController* input = home->ttiSingleViewController();
    PromptCustomTextView* box = input->promptView();
    ASSERT_TRUE(KitDriver::typeText(box, QStringLiteral("promptTextView"), QStringLiteral("a gore lantern on the table")))
        << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::tap(input->generateButtonView())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return box->isNsfw(); })) << "the banned word is marked";
    // The refused prompt must not have led to another screen.
    ASSERT_EQ(topMost(), home);

    const struct {
        const char* card;
        UserInterfaceStyle style;
        const char* shot;
    } steps[] = {{"darkThemeView", UserInterfaceStyle::Dark, "theme_prompt_dark"},
                 {"lightThemeView", UserInterfaceStyle::Light, "theme_prompt_light"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.card);
        ASSERT_TRUE(chooseTheme(QString::fromLatin1(step.card), step.style)) << screens().toStdString();
        // Resolved for the step's own style, so the expected colour does not depend on what the
        // window has taken over.
        const QColor plain = UIColor::onSurface()->resolved(step.style);
        const QColor marked = UIColor::error()->resolved(step.style);
        EXPECT_GT(pixelsOf(box, plain), 20) << "the plain words in " << plain.name().toStdString();
        // The bar is lower than for the plain words, as the marked word is a small part of the
        // text.
        EXPECT_GT(pixelsOf(box, marked), 5) << "the marked word in " << marked.name().toStdString();
        EXPECT_TRUE(Screenshots::keep(&window(), QString::fromLatin1(step.shot), "Prompt"));
    }
}
