/*
 * Starts the remix input from a default job and copies the fields of another job into it on
 * request, filling gaps with defaults.
 */
#include "features/roads/remix/IRSingleViewModel.h"

#include "ui/home/HomeViewModel.h"

namespace ornivel {

IRSingleViewModel::IRSingleViewModel()
    : IRSingleViewModel(HomeViewModel::shared())
{
}

// The job is built from the parameter, not from m_readers: IRDetailObject is declared first and so
// is initialised before that member.
IRSingleViewModel::IRSingleViewModel(HomeViewModel& home, const RemoteConfigReaders& readers)
    : IRDetailObject(ImageRemixDetail::init(readers))
    , m_home(home)
    , m_readers(readers)
{
    loadDetail(IRDetailObject);
}

void IRSingleViewModel::loadDetail(const ImageRemixDetail& detail)
{
    const ImageRemixDetail source = detail; // detail may be IRDetailObject itself
    setPrompt(source.prompt);
    setImage(source.image);
    setStrength(source.strength);
    setControl(source.control);
    setSeed(source.seed);
    setNegativePrompt(source.negative_prompt);
    setCfg(source.cfg);
    setStyleIdentifierId(source.styleIdentifierId);
    setModelIdentifier(source.modelIdentifier);
    setOriginalImage(source.originalImage);
    // Defaults come last, because the copying above may have cleared both identifiers. An
    // identifier of 0 is present and is kept.
    if (!styleIdentifierId()) setStyleIdentifierId(m_home.defaultRemixStyle);
    if (!modelIdentifier()) setModelIdentifier(m_readers.defaultIRModel());
}

} // namespace ornivel
