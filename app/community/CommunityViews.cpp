/*
 * Files CommunityCell::makeNib under the cell's reuse identifier, which connects the nib's name to
 * its builder.
 */
#include "app/community/CommunityViews.h"

#include "app/community/CommunityCell.h"
#include "platform/kit/controllers/Nib.h"

namespace ornivel {

void registerCommunityViews()
{
    Nib::registerFactory(QString::fromLatin1(CommunityCell::kReuseIdentifier), &CommunityCell::makeNib);
}

} // namespace ornivel
