#version 330

// A school fish: its skin in the fish ambient colour and the light from
// above with a silver sheen shaped by bumpParameters = (specular power,
// specular level, diffuse level), the caustics over it by its depth, then
// the fog.
uniform sampler2D diffuseMap;
uniform sampler2D projectionMap;
uniform vec4 custom_ambient;
uniform vec4 bumpParameters;
uniform vec4 fogColour;

in vec2 texCoord;
in vec2 causticCoord;
in float causticStrength;
in float fogAmount;
in float light;

out vec4 fragColour;

void main()
{
    vec4 skin = texture(diffuseMap, texCoord);
    float sheen = pow(light, max(bumpParameters.x, 1.0)) * bumpParameters.y;
    float caustic = texture(projectionMap, causticCoord).r * causticStrength;
    vec3 lit = skin.rgb * (custom_ambient.rgb + light * bumpParameters.z * 0.6 + caustic) + vec3(0.2 * sheen);
    fragColour = vec4(mix(lit, fogColour.rgb, fogAmount), skin.a);
}
