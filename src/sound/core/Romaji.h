#pragma once

#include <QString>
#include <vector>

// Kana in Latin letters the way Japanese station and bus-stop signs write
// them (modified Hepburn without marks): long vowels are not marked (トーキョー
// Tokyo, オオサカ Osaka, ジュウ ju), エイ stays ei, a small ッ doubles the next
// consonant (ッチ tchi), ン is n (n' before a vowel or y, and m before b, m
// and p where the operator writes it so).
namespace Romaji {

enum class Labial {
    N, // ン before b, m, p as n: Shinbashi
    M, // as m: Shimbashi
};

// The letters of `kana` (hiragana or katakana), all in lower case. A long
// vowel after e or i (the ー of エー, イー) is written ei or ii, as the sign of
// a Japanese word reads (エーギョーショ Eigyosho, ニーガタ Niigata), except
// where `loanword` marks the kana as written in katakana in the name
// (センター senta, ステーション suteshon): then it goes unmarked too.
// `loanword` is empty or as long as `kana`. Characters that are not kana
// pass as they are.
QString fromKana(const QString& kana, Labial labial = Labial::N,
                 const std::vector<bool>& loanword = {});

// `word` with its first letter in upper case.
QString capitalized(const QString& word);

} // namespace Romaji
