#version 330

uniform sampler2D diffuseMap;
uniform sampler2D environmentMap;
uniform float specularPower;
uniform float causticFactor;
uniform float fresnelPower;
uniform vec4 ambientColor;
uniform vec4 specularColor;
uniform vec4 diffuseColor;
// Specular level, diffuse level.
uniform vec4 levels;

in vec2 texCoord;
in vec3 worldNormal;
in vec3 toEye;
in float depthFade;
in vec3 baseLight;

out vec4 fragColour;

void main()
{
    vec3 n = normalize(worldNormal);
    vec3 v = normalize(toEye);
    // The sun stands high over the pond.
    vec3 l = normalize(vec3(0.3, -0.2, 1.0));
    vec4 skin = texture(diffuseMap, texCoord);
    float lambert = max(dot(n, l), 0.0);
    vec3 lit = skin.rgb * (ambientColor.rgb + diffuseColor.rgb * levels.y * lambert * causticFactor);
    float glint = pow(max(dot(reflect(-l, n), v), 0.0), max(specularPower, 1.0));
    lit += specularColor.rgb * levels.x * glint;
    float fresnel = pow(1.0 - max(dot(n, v), 0.0), fresnelPower);
    lit = mix(lit, texture(environmentMap, n.xy * 0.5 + 0.5).rgb, fresnel * 0.3);
    lit = mix(lit, vec3(0.05, 0.2, 0.19), depthFade * 0.45) * (0.6 + 0.6 * baseLight);
    fragColour = vec4(lit, skin.a);
}
