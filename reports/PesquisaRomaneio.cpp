/*
 * Any call throws a runtime_error telling the user that the manifest search is not yet available.
 */
#include "reports/TF_RRelatorioEmbarqueRastreabilidade_v2.h"

#include <stdexcept>

zulka::db::Variant PesquisaRomaneio(const std::string&) {
    throw std::runtime_error("A pesquisa de romaneios ainda não está disponível.");
}
