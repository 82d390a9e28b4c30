#version 330

uniform sampler2D diffuseMap;
uniform vec4 diffuseColor;
uniform vec4 specularColor;
uniform vec4 ambientColor;
// Specular level, diffuse level.
uniform vec4 levels;
uniform float specularPower;

in vec2 texCoord;
in vec3 worldNormal;
in vec3 toEye;

out vec4 fragColour;

void main()
{
    vec3 n = normalize(worldNormal);
    vec3 v = normalize(toEye);
    // Both faces of a wing catch the sun.
    if (dot(n, v) < 0.0)
        n = -n;
    vec3 l = normalize(vec3(0.3, -0.2, 1.0));
    vec4 picture = texture(diffuseMap, texCoord);
    vec3 lit = picture.rgb * (ambientColor.rgb + diffuseColor.rgb * levels.y * max(dot(n, l), 0.0));
    lit += specularColor.rgb * levels.x * pow(max(dot(reflect(-l, n), v), 0.0), max(specularPower, 1.0));
    fragColour = vec4(lit, picture.a);
}
