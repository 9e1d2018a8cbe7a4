#include "app/screens/AppScreens.h"

#include "app/community/CommunityCell.h"
#include "app/community/CommunityViews.h"
#include "app/navbar/NavigationBarViews.h"
#include "app/navigation/NavigationScreens.h"
#include "app/sidemenu/SideMenuScreens.h"
#include "app/splash/SplashScreens.h"
#include "app/theme/ThemeScreens.h"
#include "features/crop_outpaint/crop/CropScreens.h"
#include "features/crop_outpaint/uncrop/OutpaintScreens.h"
#include "features/face_enhance/batch/BatchUpscaleScreens.h"
#include "features/face_enhance/facefix/FaceFixScreens.h"
#include "features/face_enhance/swap/FaceSwapScreens.h"
#include "features/inpainting/advanced/InpaintingAdvanceScreens.h"
#include "features/inpainting/edit/IPEditScreens.h"
#include "features/inpainting/fill/FillScreens.h"
#include "features/inpainting/home/HomeScreens.h"
#include "features/inpainting/input/InpaintingInputScreens.h"
#include "features/inpainting/mask/MaskingScreens.h"
#include "features/inpainting/result/IPResultScreens.h"
#include "features/onboarding/OnboardingScreens.h"
#include "features/onboarding/help/HelpScreens.h"
#include "features/prompt/PromptHistoryScreens.h"
#include "features/prompt/PromptScreens.h"
#include "features/prompt/inspirations/CommunityView.h"
#include "features/prompt/inspirations/InspirationScreens.h"
#include "features/prompt/photo_to_prompt/PhotoToPromptScreens.h"
#include "features/remix/result/RemixScreens.h"
#include "features/results/PreviewScreens.h"
#include "features/results/ResultCollectionsScreens.h"
#include "features/results/SaveScreens.h"
#include "features/results/single/SingleResultScreens.h"
#include "features/sources/photolab/PhotoLabScreens.h"
#include "features/sources/web/WebSourceScreens.h"
#include "features/text_to_image/advanced/AdvanceSettingsScreens.h"
#include "features/text_to_image/input/TextToImageInputScreens.h"
#include "features/text_to_image/pickers/ModelStylePickerScreens.h"
#include "features/text_to_image/result/TTIResultScreens.h"

namespace ornivel {

void registerAppScreens()
{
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
        if (auto* card = qobject_cast<CommunityCell*>(&cell)) card->configure(community);
    });
}

} // namespace ornivel
