// Anchor of the test-only oracle library; each family's oracle lives in a file of its own here.
namespace zorvan::oracles {}
