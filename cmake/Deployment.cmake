# The deployment values of a build: the hosts of the built-in test script, the report
# mailbox and the support contact. Set them when configuring, for example
#   cmake -S . -B build -DQV3_MAIL_HOST=mail.example.net -DQV3_REPORT_MAILBOX=diag@example.net
# The defaults are reserved example names that reach nobody.
set(QV3_MAIL_HOST "mail.corvane.example" CACHE STRING
    "The service's mail host: SMTP, POP3 and IMAP tests, the report's SMTP server, a route trace")
set(QV3_BACKUP_MAIL_HOST "mail2.corvane.example" CACHE STRING
    "The service's backup mail host: a route trace")
set(QV3_WEB_HOST "www.velmora.example" CACHE STRING
    "The maker's public web host: the HTTP test")
set(QV3_THROUGHPUT_HOST "www.corvane.example" CACHE STRING
    "The service's web host: the upload and download throughput server")
set(QV3_REFERENCE_HOST_A "www.reference-a.example" CACHE STRING
    "Public reference host A (a large access provider's web host): lookup, ping, route trace")
set(QV3_REFERENCE_HOST_B "www.reference-b.example" CACHE STRING
    "Public reference host B (a second access provider's web host): lookup, ping, route trace")
set(QV3_REPORT_MAILBOX "diag-report@corvane.example" CACHE STRING
    "The mailbox that receives the result reports: the built-in value of $rpt-email")
set(QV3_SUPPORT_MAILBOX "support@corvane.example" CACHE STRING
    "The support contact the pages' cautions and notes name: the provider's support mailbox")
set(QV3_SUPPORT_PHONE "+1 555 0100" CACHE STRING
    "The support contact the pages' cautions and notes name: the provider's support telephone number")
