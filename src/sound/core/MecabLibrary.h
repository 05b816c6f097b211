/*
 * Names the MeCab functions once, in a list macro, and builds a struct from that list. A caller
 * gets the struct from get() and must check it for nullptr before using MeCab. A model, tagger or
 * lattice made through these functions has its own destroy function in the list as well.
 */
#pragma once

#include "platform/core/LazyLibrary.h"

#include <mecab.h>

// The functions of MeCab that read Japanese text into kana. Loaded when the
// first reader is made (see LazyLibrary).
#define FAREBOARD_MECAB_FUNCTIONS(F)                                                               \
    F(mecab_model_new2)                                                                            \
    F(mecab_model_new_lattice)                                                                     \
    F(mecab_model_new_tagger)                                                                      \
    F(mecab_model_destroy)                                                                         \
    F(mecab_lattice_destroy)                                                                       \
    F(mecab_destroy)                                                                               \
    F(mecab_lattice_clear)                                                                         \
    F(mecab_lattice_set_sentence2)                                                                 \
    F(mecab_lattice_set_boundary_constraint)                                                       \
    F(mecab_lattice_set_feature_constraint)                                                        \
    F(mecab_parse_lattice)                                                                         \
    F(mecab_lattice_get_bos_node)

struct MecabLibrary {
    // The list is expanded here and again in resolve(), each time with another macro, so a
    // function added to the list reaches both places.
    FAREBOARD_MECAB_FUNCTIONS(FAREBOARD_LAZY_FUNCTION)

    // MeCab, loaded on the first call; nullptr when it cannot be.
    static const MecabLibrary* get();
    void resolve(LazyLibrary& library) { FAREBOARD_MECAB_FUNCTIONS(FAREBOARD_LAZY_RESOLVE) }
};
