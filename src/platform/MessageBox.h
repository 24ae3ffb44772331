// Message boxes: SDL's when a display is there, standard error otherwise.
#pragma once

enum class MessageBoxIcon { None, Information, Exclamation, Stop };

void ShowMessageBox(const char* text, const char* caption, MessageBoxIcon icon = MessageBoxIcon::None);
