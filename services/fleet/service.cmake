# The fleet and delivery-scheduling service, the postal-code service and the meat-traceability
# reader: three modules of their own, none of them on the shared catalog.
zulka_soap_contract(ZULKA_CONTRACT_SOURCES fleet fleet/fleet.contract)
zulka_soap_contract(ZULKA_CONTRACT_SOURCES cep fleet/cep.contract)
zulka_soap_contract(ZULKA_CONTRACT_SOURCES meatreader fleet/meatreader.contract)
list(APPEND ZULKA_SERVICE_MODULES fleet cep meatreader)
