// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The six style sheets of the main window. Green marks a source above the
// horizon, red one below it; blue marks a pressed or clickable control.

inline const char* const GradientLightGray = "background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 black, "
                                             "stop:0.9 LightGray, stop:1 white); color:white; border-radius:5px;";
inline const char* const GradientGreen = "background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 black, "
                                         "stop:0.9 DarkGreen, stop:1 white); color:white; border-radius:5px;";
inline const char* const GradientBlue = "background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 black, "
                                        "stop:0.9 DarkBlue, stop:1 white); color:white; border-radius:5px;";
inline const char* const GradientRed = "background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 black, "
                                       "stop:0.9 DarkRed, stop:1 white); color:white; border-radius:5px;";
inline const char* const GradientGray = "background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 black, "
                                        "stop:0.9 Gray, stop:1 white); color:white; border-radius:5px;";
inline const char* const PlainBlack = "background-color: black; color:white; border-radius:5px;";
