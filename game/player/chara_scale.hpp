#pragma once

// The characters' model scale file: cell 0 is the player's scale in tenths, cell 1 the enemies'
// scale as it stands.
inline constexpr const char* kCharaScalePath = "Resource/CSV/ParamData/CharaScale.csv";
