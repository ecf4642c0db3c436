/*
 * Builds a group box control that reads nothing beyond the base control pane's data.
 */
#include "framework/LTextGroupBox.h"
#include "framework/LStream.h"

LTextGroupBox::LTextGroupBox(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
}

LTextGroupBox::~LTextGroupBox() = default;
