/*
 * Calls one registration function for each group of screens and views, then hands CommunityView a
 * function that fills its cells. registerAppScreens keeps no state of its own: what the calls set
 * up is held by the subsystems they belong to. The two steps meet in this one function, so a
 * caller that has run it has both the registered screens and the working community cells. Adding a
 * group of screens means including its header and adding its call to the list.
 */
#include "app/screens/AppScreens.h"

#include "app/community/CommunityCell.h"
#include "app/community/CommunityViews.h"
#include "app/navbar/NavigationBarViews.h"
#include "app/navigation/NavigationScreens.h"
#include "app/sidemenu/SideMenuScreens.h"
#include "app/splash/SplashScreens.h"
#include "app/theme/ThemeScreens.h"
#include "features/roads/crop_outpaint/crop/CropScreens.h"
#include "features/roads/crop_outpaint/uncrop/OutpaintScreens.h"
#include "features/roads/face/batch/BatchUpscaleScreens.h"
#include "features/blocks/enhance/facefix/FaceFixScreens.h"
#include "features/roads/face/swap/FaceSwapScreens.h"
#include "features/roads/inpainting/advanced/InpaintingAdvanceScreens.h"
#include "features/roads/inpainting/edit/IPEditScreens.h"
#include "features/roads/inpainting/fill/FillScreens.h"
#include "features/roads/inpainting/home/HomeScreens.h"
#include "features/roads/inpainting/input/InpaintingInputScreens.h"
#include "features/roads/inpainting/mask/MaskingScreens.h"
#include "features/roads/inpainting/result/IPResultScreens.h"
#include "features/roads/onboarding/OnboardingScreens.h"
#include "features/roads/onboarding/help/HelpScreens.h"
#include "features/blocks/prompt/history/PromptHistoryScreens.h"
#include "features/blocks/prompt/PromptScreens.h"
#include "features/blocks/prompt/inspirations/CommunityView.h"
#include "features/blocks/prompt/inspirations/InspirationScreens.h"
#include "features/blocks/prompt/photo_to_prompt/PhotoToPromptScreens.h"
#include "features/roads/remix/result/RemixScreens.h"
#include "features/blocks/results/PreviewScreens.h"
#include "features/blocks/results/ResultCollectionsScreens.h"
#include "features/blocks/results/SaveScreens.h"
#include "features/blocks/single_result/SingleResultScreens.h"
#include "features/roads/sources/photolab/PhotoLabScreens.h"
#include "features/roads/sources/web/WebSourceScreens.h"
#include "features/roads/text_to_image/edit/AdvanceSettingsScreens.h"
#include "features/roads/text_to_image/input/TextToImageInputScreens.h"
#include "features/blocks/pickers/ModelStylePickerScreens.h"
#include "features/roads/text_to_image/result/TTIResultScreens.h"

namespace ornivel {

void registerAppScreens()
{
    // The calls run one after another without conditions, arguments or results, so a single call
    // of this function goes through the whole list. A group that is missing from it would have no
    // storyboards registered by the time its first screen is made.
    registerOnboardingScreens();
    registerHelpScreens();
    registerPromptScreens();
    registerPromptHistoryScreens();
    registerSaveScreens();
    registerResultCollectionsScreens();
    registerPreviewScreens();
    registerNavigationScreens();
    registerSplashScreens();
    registerSideMenuScreens();
    registerThemeScreens();
    registerNavigationBarViews();
    registerCommunityViews();
    registerAdvanceSettingsScreens();
    registerModelStylePickerScreens();
    registerTextToImageInputScreens();
    registerTTIResultScreens();
    registerRemixScreens();
    registerFaceFixScreens();
    registerFaceSwapScreens();
    registerBatchUpscaleScreens();
    registerMaskingScreens();
    registerCropScreens();
    registerOutpaintScreens();
    registerSingleResultScreens();
    registerFillScreens();
    registerGenerativeFillHomeScreens();
    registerIPResultScreens();
    registerInpaintingInputScreens();
    registerIPEditScreens();
    registerInpaintingAdvanceScreens();
    registerWebSourceScreens();
    registerPhotoLabScreens();
    registerPhotoToPromptScreens();
    registerInspirationScreens();
    // The home's community strip shows the shell's community cards.
    CommunityView::setCellConfigurer([](CollectionViewCell& cell, const Community& community) {
        // The configurer is given the base type CollectionViewCell, so the cast picks out the
        // cells that really are CommunityCell objects. For another class qobject_cast gives null
        // and the cell is left as it is. The lambda captures nothing, so it can be kept and called
        // long after this function has returned.
        if (auto* card = qobject_cast<CommunityCell*>(&cell)) card->configure(community);
    });
}

} // namespace ornivel
