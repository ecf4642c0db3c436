/*
 * Builds a popup button as a control pane from stream data.
 */
#include "framework/LPopupButton.h"
#include "framework/LStream.h"

LPopupButton::LPopupButton(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
}

LPopupButton::~LPopupButton() = default;
