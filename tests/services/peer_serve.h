#pragma once

// The main loop of a gSOAP peer server; include after the peer's soapH.h and its .nsmap.
// It listens on 127.0.0.1, prints its port, serves the number of requests given as its first
// argument and ends by itself, also when nobody calls.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>

inline int servePeer(int argc, char** argv)
{
    const int requests = argc > 1 ? std::atoi(argv[1]) : 4;
    soap* context = soap_new1(SOAP_C_UTFSTRING);
    context->accept_timeout = 20;  // seconds
    context->recv_timeout = context->send_timeout = 10;
    if (!soap_valid_socket(soap_bind(context, "127.0.0.1", 0, 4))) {
        soap_print_fault(context, stderr);
        return 1;
    }
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(context->master, reinterpret_cast<sockaddr*>(&address), &length);
    std::printf("%d\n", ntohs(address.sin_port));
    std::fflush(stdout);
    for (int served = 0; served < requests; ++served) {
        if (!soap_valid_socket(soap_accept(context)))
            break;
        soap_serve(context);
        soap_destroy(context);
        soap_end(context);
    }
    soap_free(context);
    return 0;
}
