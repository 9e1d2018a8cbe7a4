/*
 * Fills the edited inpainting job field by field through the setters and takes the shared pictures
 * from the home state, which is held by reference and must outlive this object.
 */
#include "features/roads/inpainting/IPSingleViewModel.h"

#include "ui/home/HomeViewModel.h"

namespace ornivel {

IPSingleViewModel::IPSingleViewModel()
    : IPSingleViewModel(HomeViewModel::shared())
{
}

IPSingleViewModel::IPSingleViewModel(HomeViewModel& home)
    : m_home(home)
{
    // Applying the job to itself leaves its fields as they were; what it adds is the first load of
    // Images.
    applyDetail(IPDetailObject);
}

void IPSingleViewModel::applyDetail(const InpaintingDetail& detail)
{
    const InpaintingDetail source = detail; // detail may be IPDetailObject itself
    setPrompt(source.prompt);
    setImage(source.image);
    setMask(source.mask);
    setSeed(source.seed);
    setNegativePrompt(source.negative_prompt);
    setCfg(source.cfg);
    setOriginalImage(source.originalImage);
    Images = m_home.IPDataset.value();
}

} // namespace ornivel
