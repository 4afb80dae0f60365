/*
 * XORs every byte with ScoreKey, so a second pass restores the line.
 */
#include "scores/score_file.h"

std::string ScrambleLine(const std::string& line)
{
    std::string result = line;
    for (char& c : result)
        c = static_cast<char>(static_cast<uint8_t>(c) ^ ScoreKey);
    return result;
}
