/*
 * Builds a popup group box as a control pane from stream data.
 */
#include "framework/LPopupGroupBox.h"
#include "framework/LStream.h"

LPopupGroupBox::LPopupGroupBox(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
}

LPopupGroupBox::~LPopupGroupBox() = default;
