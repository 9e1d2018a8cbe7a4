#pragma once

namespace ornivel {

class PhotoLibrary;

// How the photo picker is set up before it is presented.
struct PhotoPickerConfiguration {
    // How many pictures may be chosen: 1 picks at the first tap; 0 means any number.
    int selectionLimit = 1;
    // The library shown; nullptr means PhotoLibrary::shared(). Must outlive the picker.
    PhotoLibrary* library = nullptr;
};

} // namespace ornivel
