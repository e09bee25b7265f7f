/*
 * Puts a node record's first 16 settings bytes back to fixed start values.
 */
#include "app/Records.h"

void NodeInfo::Constructor()
{
    // Bytes 16 to 31 keep what they held.
    for (int i = 0; i < 16; ++i)
        FC_Settings_Array[i] = 0;
    FC_Settings_Array[0] = 16;
    FC_Settings_Array[2] = 0;
    FC_Settings_Array[3] = 0;
    FC_Settings_Array[4] = 127;
    FC_Settings_Array[7] = 127;
    FC_Settings_Array[8] = 7;
    FC_Settings_Array[9] = 10;
    FC_Settings_Array[10] = 2;
    FC_Settings_Array[11] = 2;
    FC_Settings_Array[13] = 255;
}
