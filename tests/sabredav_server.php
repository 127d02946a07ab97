<?php
// A CardDAV and CalDAV server on the php-sabre-dav library and its PDO
// SQLite back end, for the sync tests: the database (made by
// sabredav_server.py) is named by ALMANOX_SABRE_DB, the login kind
// ("basic" or "digest") by ALMANOX_SABRE_AUTH. Run under `php -S` with this
// file as the router, so that every request comes here.

// The library predates this PHP; its deprecation notices would end up in
// the answers.
error_reporting(E_ALL & ~E_DEPRECATED & ~E_STRICT & ~E_NOTICE & ~E_WARNING);
ini_set('display_errors', '0');
date_default_timezone_set('UTC');

require_once 'Sabre/autoload.php';

const REALM = 'Almanox';

// Basic login against the same user table the Digest login reads: the
// stored hash is md5("user:realm:password").
class TableBasicAuth extends \Sabre\DAV\Auth\Backend\AbstractBasic {
    private $pdo;
    public function __construct(\PDO $pdo) { $this->pdo = $pdo; }
    protected function validateUserPass($username, $password) {
        $query = $this->pdo->prepare('SELECT digesta1 FROM users WHERE username = ?');
        $query->execute(array($username));
        $hash = $query->fetchColumn();
        return $hash !== false && hash_equals($hash, md5($username . ':' . REALM . ':' . $password));
    }
}

// Each request on a line of its own, where the tests count them.
file_put_contents(getenv('ALMANOX_SABRE_LOG'),
    'request ' . $_SERVER['REQUEST_METHOD'] . ' ' . $_SERVER['REQUEST_URI'] . "\n", FILE_APPEND);

$pdo = new \PDO('sqlite:' . getenv('ALMANOX_SABRE_DB'));
$pdo->setAttribute(\PDO::ATTR_ERRMODE, \PDO::ERRMODE_EXCEPTION);

$principals = new \Sabre\DAVACL\PrincipalBackend\PDO($pdo);
$cards = new \Sabre\CardDAV\Backend\PDO($pdo);
$calendars = new \Sabre\CalDAV\Backend\PDO($pdo);

$server = new \Sabre\DAV\Server(array(
    new \Sabre\CalDAV\Principal\Collection($principals),
    new \Sabre\CalDAV\CalendarRootNode($principals, $calendars),
    new \Sabre\CardDAV\AddressBookRoot($principals, $cards),
));
$server->setBaseUri('/');

$auth = getenv('ALMANOX_SABRE_AUTH') === 'digest'
    ? new \Sabre\DAV\Auth\Backend\PDO($pdo)
    : new TableBasicAuth($pdo);
$server->addPlugin(new \Sabre\DAV\Auth\Plugin($auth, REALM));
$server->addPlugin(new \Sabre\CalDAV\Plugin());
$server->addPlugin(new \Sabre\CardDAV\Plugin());
$server->addPlugin(new \Sabre\DAVACL\Plugin());
$server->exec();
